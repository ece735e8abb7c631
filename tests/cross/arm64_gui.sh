#!/usr/bin/env bash
# The windowed program for 64-bit Arm, against Debian's arm64 Qt 6 (multiarch,
# tools/install-dependencies --for-arm64-gui): builds it in a tree of its own,
# makes and checks its Debian package as tests/packaging does, and solves an
# equation with the packaged program under qemu-aarch64 on a private X server.
#
# Usage: arm64_gui.sh SOURCE_DIR TREE TOOLCHAIN_FILE BUILD_TYPE WERROR VERSION
set -euo pipefail
source_dir=$1 tree=$2 toolchain=$3 build_type=$4 werror=$5 version=$6

die() {
  printf 'FATAL %s\n' "$*"
  exit 1
}
# shellcheck source=../lib/cross_tree.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/cross_tree.sh"

triple=$(sed -n 's/^set(RESOLVENTE_CROSS_TRIPLE \(.*\))$/\1/p' "$toolchain")
qemu=$(sed -n 's/^set(RESOLVENTE_CROSS_QEMU \(.*\))$/\1/p' "$toolchain")
[[ -n $triple && -n $qemu ]] || die "$toolchain names no triple or no emulator"
deb_arch=$(dpkg-architecture -t"$triple" -qDEB_HOST_ARCH 2>/dev/null) || die "dpkg-architecture knows no $triple"

# Everything missing is a failure of this test: the packages come from
# tools/install-dependencies --for-arm64-gui.
hint="tools/install-dependencies --for-arm64-gui installs it"
for tool in "$triple-g++" "$triple-pkg-config" "$qemu" cmake ninja; do
  command -v "$tool" >/dev/null || die "$tool is missing ($hint)"
done
for file in "/usr/lib/$triple/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" \
  "/usr/lib/$triple/qt6/plugins/platforms/libqxcb.so" \
  /usr/lib/qt6/libexec/moc /usr/lib/qt6/libexec/rcc /usr/lib/qt6/libexec/uic; do
  [[ -e $file ]] || die "$file is missing ($hint)"
done

started=$SECONDS
configure_cross_tree "$source_dir" "$tree" "$toolchain" "$build_type" "$werror" "$triple" \
  -DRESOLVENTE_BUILD_GUI=ON -DRESOLVENTE_BUILD_TESTS=OFF -DRESOLVENTE_BUILD_TOOLS=OFF

echo "-- build ($((SECONDS - started)) s)"
cmake --build "$tree" --parallel 2 || die "building for $triple failed"

echo "-- Debian package ($((SECONDS - started)) s)"
# The emulator without -L /usr/<triple>: the program then gets the multiarch
# loader (libc6:<arch>), of the same C library as the multiarch Qt it loads.
# The cross toolchain's loader is another build of glibc, and with Qt's
# libraries over that one the program hangs at start-up.
emulator=("$qemu")
loader=$(readelf -l "$tree/src/app/Resolvente" | sed -n 's/.*interpreter: \(.*\)]$/\1/p')
[[ -n $loader && -e $loader ]] || die "the program's loader '$loader' is missing (libc6:$deb_arch; $hint)"
scratch=$tree/package
bash "$source_dir/tests/packaging/deb_package.sh" "$tree" "$scratch" "$version" "${emulator[@]}" ||
  die "the $deb_arch package fails its checks"
deb=$(echo "$scratch"/cpack/resolvente_*.deb)
[[ "$(dpkg-deb --field "$deb" Architecture)" == "$deb_arch" ]] ||
  die "$deb is for '$(dpkg-deb --field "$deb" Architecture)', not $deb_arch"
program=$scratch/root/usr/bin/Resolvente
file -b "$program" | grep -q 'ARM aarch64' || die "$program is not an arm64 program: $(file -b "$program")"

echo "-- the packaged program under $qemu ($((SECONDS - started)) s)"
launcher=$tree/resolvente-under-$qemu
printf '#!/bin/sh\nexec %s "%s" "$@"\n' "${emulator[*]}" "$program" >"$launcher"
chmod +x "$launcher"
bash "$source_dir/tests/cross/arm64_solver.sh" "$launcher" "$tree/e2e-artefacts" ||
  die "the solver scenario failed under $qemu"
echo "-- passed in $((SECONDS - started)) s"
