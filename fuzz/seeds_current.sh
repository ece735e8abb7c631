#!/usr/bin/env bash
# Writes the picture seeds afresh and checks that each is committed in the
# corpus, byte for byte, and that the program's own pictures are among them.
#
# Usage: seeds_current.sh MAKE_SEEDS SCRATCH_DIR CORPUS_DIR
set -euo pipefail
make_seeds=$1 scratch=$2 corpus=$3
failures=0

rm -rf "$scratch"
mkdir -p "$scratch"
"$make_seeds" "$scratch"
written=0
while IFS= read -r -d '' seed; do
  name=${seed#"$scratch"/}
  written=$((written + 1))
  cmp -s "$seed" "$corpus/$name" ||
    { printf 'FAIL %s differs from what fuzz_make_seeds writes (run it: fuzz/make_seeds.cpp)\n' "$name"; failures=$((failures + 1)); }
done < <(find "$scratch" -type f -print0)
for real in jpeg_fuzz/emblem.jpg bitmap_fuzz/logo.bmp bitmap_fuzz/formula.bmp \
  bitmap_fuzz/parabola.bmp icon_fuzz/mainicon.ico; do
  [[ -f $scratch/$real ]] || { printf 'FAIL fuzz_make_seeds writes no %s\n' "$real"; failures=$((failures + 1)); }
done
((failures == 0)) || exit 1
echo "PASSED: $written seeds as committed"
