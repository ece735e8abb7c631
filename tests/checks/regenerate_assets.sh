#!/usr/bin/env bash
# The committed pictures are the generator's output, byte for byte: every
# picture it writes equals the committed file, and every committed picture is
# one it writes.
#
# Usage: regenerate_assets.sh GENERATOR ASSETS_DIR WORK_DIR
set -euo pipefail
generator=$1 assets=$2 work=$3

rm -rf "$work"
mkdir -p "$work"
"$generator" "$work"

shopt -s nullglob globstar
failures=0
written=()
for file in "$work"/**; do [[ -f $file ]] && written+=("$file"); done
((${#written[@]} > 0)) || { echo "the generator wrote nothing"; exit 1; }
for file in "${written[@]}"; do
  name=${file#"$work"/}
  if [[ ! -f $assets/$name ]]; then
    echo "FAIL $name is written by the generator but not committed"
    failures=$((failures + 1))
  elif ! cmp "$file" "$assets/$name"; then
    echo "FAIL $name differs from the committed file (rebuild with the target regenerate-assets)"
    failures=$((failures + 1))
  fi
done
for file in "$assets"/*.{bmp,jpg,ico,png} "$assets"/icons/**/*.{png,svg}; do
  name=${file#"$assets"/}
  [[ -f $work/$name ]] || { echo "FAIL $name is committed but the generator does not write it"; failures=$((failures + 1)); }
done
echo "${#written[@]} pictures compared, $failures failed"
((failures == 0))
