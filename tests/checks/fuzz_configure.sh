#!/usr/bin/env bash
# How each preset treats the fuzz targets' tree, configured in scratch trees:
# the ci preset without clang stops, saying how to install it; the default
# preset without clang goes on without fuzz_smoke and says so; the release
# preset has no fuzz tree (its nested build would not keep to the outer -j)
# unless asked for one.
#
# Usage: fuzz_configure.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1 scratch=$2
# shellcheck source=../lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
missing_clang=-DRESOLVENTE_FUZZ_CXX=/nonexistent/clang++-14

# configure NAME PRESET [ARGS...]: configures SCRATCH/NAME; its status is
# cmake's, its output in SCRATCH/NAME.log.
configure() {
  local name=$1 preset=$2
  shift 2
  echo "-- $name: cmake --preset $preset $*"
  cmake -S "$source_dir" --preset "$preset" -B "$scratch/$name" "$@" >"$scratch/$name.log" 2>&1
}
show() { sed 's/^/   /' "$scratch/$1.log"; }
# targets NAME, tests NAME: what the tree builds, what it tests (captured
# whole: a pipe into grep -q would stop the lister early, a failure under
# pipefail).
targets() { ninja -C "$scratch/$1" -t targets all; }
tests() { ctest --test-dir "$scratch/$1" -N; }
# has_fuzz_tree NAME: the tree builds the fuzz targets' tree and tests them.
has_fuzz_tree() {
  local built listed
  if ! { built=$(targets "$1") && listed=$(tests "$1"); }; then
    fail "cannot list the targets and tests of $scratch/$1"
    return 0
  fi
  grep -q '^resolvente_fuzz_tree:' <<<"$built" && grep -q ' fuzz_smoke$' <<<"$listed"
}
# has_none NAME: neither the nested build nor the test is there.
has_none() {
  local built listed
  if ! { built=$(targets "$1") && listed=$(tests "$1"); }; then
    fail "cannot list the targets and tests of $scratch/$1"
    return 0
  fi
  ! grep -q 'resolvente_fuzz_tree' <<<"$built" && ! grep -q 'fuzz_smoke' <<<"$listed"
}

if configure ci-without-clang ci "$missing_clang"; then
  show ci-without-clang
  fail "the ci preset configured without clang"
elif ! grep -qx ' *tools/install-dependencies --for-tests' "$scratch/ci-without-clang.log"; then
  show ci-without-clang
  fail "the ci preset stopped without clang but did not say to run tools/install-dependencies --for-tests"
fi

if ! configure default-without-clang default "$missing_clang"; then
  show default-without-clang
  fail "the default preset did not configure without clang"
else
  grep -q -- '-- Fuzz targets: clang not found' "$scratch/default-without-clang.log" ||
    { show default-without-clang; fail "the default preset left the fuzz targets out without saying so"; }
  has_none default-without-clang || fail "the default preset without clang still has the fuzz tree"
fi

if ! configure release release; then
  show release
  fail "the release preset did not configure"
else
  has_none release || fail "the release preset builds the fuzz tree, whose build ignores -j"
fi

# The same look finds the tree where one is asked for.
if ! configure release-with-fuzz release -DRESOLVENTE_FUZZ_SMOKE=ON; then
  show release-with-fuzz
  fail "the release preset did not configure with RESOLVENTE_FUZZ_SMOKE=ON"
else
  has_fuzz_tree release-with-fuzz || fail "RESOLVENTE_FUZZ_SMOKE=ON gave the release preset no fuzz tree"
fi

if ((failures > 0)); then
  printf 'FAILED: %d check(s); the trees and logs are in %s\n' "$failures" "$scratch"
  exit 1
fi
echo "PASSED"
