# shellcheck shell=bash
# configure_cross_tree SOURCE TREE TOOLCHAIN BUILD_TYPE WERROR NAME [CMAKE ARGS...]
# What every tree built for another platform is configured with: its
# toolchain file, Ninja, the build machine's build type and warnings, no
# benchmarks; the log is shown only when the configure fails.
configure_cross_tree() {
  local source_dir=$1 tree=$2 toolchain=$3 build_type=$4 werror=$5 name=$6
  shift 6
  echo "-- configure $tree"
  mkdir -p "$tree"
  cmake -S "$source_dir" -B "$tree" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE="$build_type" \
    -DRESOLVENTE_WARNINGS_AS_ERRORS="$werror" \
    -DRESOLVENTE_BUILD_BENCH=OFF \
    "$@" >"$tree/configure.log" 2>&1 ||
    { cat "$tree/configure.log"; die "configuring for $name failed"; }
}
