#!/usr/bin/env bash
# Builds the core, resolvente-cli.exe, the JPEG decoder over libjpeg-turbo
# (built from Debian's sources) and their tests for Windows in a tree of
# their own, checks that the programs import only Windows' own DLLs, then
# runs every test of that tree under Wine.
#
# Usage: windows_build.sh SOURCE_DIR TREE TOOLCHAIN_FILE BUILD_TYPE WERROR [CMAKE_ARGS...]
set -euo pipefail
source_dir=$1 tree=$2 toolchain=$3 build_type=$4 werror=$5
shift 5
# shellcheck source=../lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"
# shellcheck source=../lib/cross_tree.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/cross_tree.sh"

# The toolchain file names the compilers; a missing compiler or Wine is a
# failure of this test, never a reason to skip it.
triple=$(sed -n 's/^set(RESOLVENTE_MINGW_TRIPLE \(.*\))$/\1/p' "$toolchain")
[[ -n $triple ]] || die "$toolchain names no triple"
hint="tools/install-dependencies --for-tests installs it"
for tool in "$triple-gcc-posix" "$triple-g++-posix" "$triple-objdump" wine wineserver flock; do
  command -v "$tool" >/dev/null || die "$tool is missing ($hint)"
done
case $triple in
  i686-*) pe_format=pei-i386 ;;
  x86_64-*) pe_format=pei-x86-64 ;;
  *) die "no PE format known for $triple" ;;
esac

# The tree's own Wine prefix (the toolchain file's), its server stopped at the
# end whatever happens: a server left behind would hold the prefix.
run_under_wine=("$(dirname "$toolchain")/run-under-wine" "$tree/wine-prefix")
stop_wine() { WINEPREFIX=$tree/wine-prefix wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT

started=$SECONDS
configure_cross_tree "$source_dir" "$tree" "$toolchain" "$build_type" "$werror" "$triple" \
  -DRESOLVENTE_BUILD_GUI=OFF "$@"

# The tool first: Wine must run it before the build runs the test programs to
# list their tests.
echo "-- build resolvente-cli.exe ($((SECONDS - started)) s)"
cmake --build "$tree" --parallel 2 --target resolvente-cli || die "building resolvente-cli for $triple failed"
cli=$tree/src/cli/resolvente-cli.exe

# Wine that cannot run a program may still exit 0 without a word (an i686
# program without 32-bit Wine): the answer itself is checked, byte for byte.
echo "-- resolvente-cli.exe under Wine ($((SECONDS - started)) s)"
answer=$("${run_under_wine[@]}" "$cli" 1 -3 2 | od -An -c | tr -s ' ') || true
[[ $answer == " 2 . 0 0 0 \n 1 . 0 0 0 \n" ]] ||
  die "Wine did not run $cli as expected (32-bit Wine is wine32:i386, $hint): its output was [$answer]"

# libjpeg-turbo, from the Debian sources the configure fetched, on its own
# so that the log shows what it costs.
echo "-- build libjpeg-turbo ($((SECONDS - started)) s)"
cmake --build "$tree" --parallel 2 --target libjpeg_turbo || die "building libjpeg-turbo for $triple failed"

echo "-- build ($((SECONDS - started)) s)"
cmake --build "$tree" --parallel 2 || die "building for $triple failed"

# Every program is one file: the C and C++ runtimes are linked in, so it
# imports only DLLs that come with Windows.
system_dlls=" ADVAPI32.dll KERNEL32.dll msvcrt.dll SHELL32.dll USER32.dll "
mapfile -t programs < <(find "$tree/src" "$tree/tests" -name '*.exe' -type f)
((${#programs[@]} >= 2)) || die "no programs found in $tree"
for program in "${programs[@]}"; do
  headers=$("$triple-objdump" -p "$program") || die "$triple-objdump cannot read $program"
  [[ $headers == *"file format $pe_format"* ]] || fail "$program is not in the $pe_format format"
  while read -r dll; do
    [[ $system_dlls == *" $dll "* ]] || fail "${program#"$tree"/} imports $dll, which Windows does not have"
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
done
((failures == 0)) || die "$failures faults in the programs' formats or imports"

# The checks of the source files look at the same files in every tree: the
# build machine's tree runs them. Two at a time, as the build: most of a
# test's time is Wine starting its programs, and the tests share nothing but
# the prefix, which run-under-wine sets up under a lock.
echo "-- test under Wine ($((SECONDS - started)) s)"
ctest --test-dir "$tree" --output-on-failure --no-tests=error --label-exclude source --parallel 2 ||
  die "tests for $triple failed under Wine"
echo "-- passed in $((SECONDS - started)) s"
