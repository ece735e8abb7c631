#!/usr/bin/env bash
# Builds the core, resolvente-cli and their tests for another CPU in a tree of
# their own, then runs every test of that tree under qemu-user.
#
# Usage: cross_build.sh SOURCE_DIR TREE TOOLCHAIN_FILE BUILD_TYPE WERROR [CMAKE_ARGS...]
set -euo pipefail
source_dir=$1 tree=$2 toolchain=$3 build_type=$4 werror=$5
shift 5

die() {
  printf 'FATAL %s\n' "$*"
  exit 1
}
# shellcheck source=../lib/cross_tree.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/cross_tree.sh"

# The toolchain file names the compiler and the emulator; missing either is a
# failure of this test, never a reason to skip it.
triple=$(sed -n 's/^set(RESOLVENTE_CROSS_TRIPLE \(.*\))$/\1/p' "$toolchain")
qemu=$(sed -n 's/^set(RESOLVENTE_CROSS_QEMU \(.*\))$/\1/p' "$toolchain")
[[ -n $triple && -n $qemu ]] || die "$toolchain names no triple or no emulator"
for tool in "$triple-gcc" "$triple-g++" "$qemu"; do
  command -v "$tool" >/dev/null || die "$tool is missing (tools/install-dependencies --for-tests installs it)"
done

started=$SECONDS
configure_cross_tree "$source_dir" "$tree" "$toolchain" "$build_type" "$werror" "$triple" \
  -DRESOLVENTE_BUILD_GUI=OFF "$@"

echo "-- build ($((SECONDS - started)) s)"
cmake --build "$tree" --parallel 2 || die "building for $triple failed"

# The checks of the source files look at the same files in every tree: the
# build machine's tree runs them.
echo "-- test under $qemu ($((SECONDS - started)) s)"
ctest --test-dir "$tree" --output-on-failure --no-tests=error --label-exclude source ||
  die "tests for $triple failed under $qemu"
echo "-- passed in $((SECONDS - started)) s"
