#!/usr/bin/env bash
# Configures a cross tree as a distribution does, with nothing but the system
# name, the processor and the compilers (no toolchain file of ours), and checks
# that the configuration succeeds and the package is for the target's Debian
# architecture.
#
# Usage: plain_configure.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1 scratch=$2
# shellcheck source=../lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"

# processor, GNU triple, the Debian architecture its package must be for
rows=(
  aarch64 aarch64-linux-gnu arm64
  arm arm-linux-gnueabihf armhf
  s390x s390x-linux-gnu s390x
)

rm -rf "$scratch"
mkdir -p "$scratch"
for ((i = 0; i < ${#rows[@]}; i += 3)); do
  processor=${rows[i]} triple=${rows[i + 1]} arch=${rows[i + 2]}
  for tool in "$triple-gcc" "$triple-g++"; do
    command -v "$tool" >/dev/null ||
      { fail "$tool is missing (tools/install-dependencies --for-tests installs it)"; continue 2; }
  done
  tree=$scratch/$triple
  echo "-- $triple"
  if ! cmake -S "$source_dir" -B "$tree" -G Ninja \
    -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$processor" \
    -DCMAKE_C_COMPILER="$triple-gcc" -DCMAKE_CXX_COMPILER="$triple-g++" \
    -DRESOLVENTE_BUILD_GUI=OFF -DRESOLVENTE_BUILD_TESTS=OFF -DRESOLVENTE_BUILD_BENCH=OFF \
    >"$tree.log" 2>&1; then
    sed 's/^/   /' "$tree.log"
    fail "configuring for $triple with its compilers alone failed"
    continue
  fi
  grep -q "Warning" "$tree.log" && { sed 's/^/   /' "$tree.log"; fail "configuring for $triple warned"; }
  packaged=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' "$tree/CPackConfig.cmake")
  echo "   package architecture: '$packaged'"
  [[ $packaged == "$arch" ]] || fail "the package of a $triple tree is for '$packaged', not $arch"
done

if ((failures > 0)); then
  printf 'FAILED: %d check(s); the trees and logs are in %s\n' "$failures" "$scratch"
  exit 1
fi
echo "PASSED"
