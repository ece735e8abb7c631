#!/usr/bin/env bash
# Twenty thousand recorded lines through `resolvente-cli --batch`, once with
# "." and once with "," as separator: every answer must be the recorded one,
# byte for byte. The table's answers were recorded on the x87 unit, so on any
# other CPU this holds the software arithmetic to the hardware's bits.
#
# Usage: solved_lines.sh TABLE.tsv.gz COMMAND...
#   TABLE columns: A B C (written with "."), then X1 X2 with ".", then X1 X2
#   with ","; the "," inputs are the same texts with every "." made ",".
#   COMMAND runs the tool (an emulator in front of it when cross-built).
set -euo pipefail
table=$1
shift
[[ $# -ge 1 ]] || { echo "FAIL: no command to run"; exit 1; }
scratch=$(mktemp -d) || { echo "FAIL: no scratch directory"; exit 1; }
trap 'rm -rf "$scratch"' EXIT

gzip -dc "$table" >"$scratch/table"
rows=$(wc -l <"$scratch/table")
[[ $rows -ge 20000 ]] || { echo "FAIL: the table has only $rows rows"; exit 1; }
cut -f1-3 "$scratch/table" >"$scratch/dot.in"
tr . , <"$scratch/dot.in" >"$scratch/comma.in"
cut -f4-5 "$scratch/table" >"$scratch/dot.want"
cut -f6-7 "$scratch/table" >"$scratch/comma.want"

failed=0
for separator in dot comma; do
    char=.
    [[ $separator == comma ]] && char=,
    "$@" --separator="$char" --batch "$scratch/$separator.in" >"$scratch/$separator.got" ||
        { echo "FAIL: the batch run with '$char' ended with status $?"; failed=1; continue; }
    if ! cmp -s "$scratch/$separator.want" "$scratch/$separator.got"; then
        echo "FAIL: answers with '$char' differ from the recorded ones (input, recorded, got):"
        paste "$scratch/$separator.in" "$scratch/$separator.want" "$scratch/$separator.got" |
            awk -F'\t' '$4"\t"$5 != $6"\t"$7' | head -20
        failed=1
    fi
done
[[ $failed -eq 0 ]] || exit 1
echo "PASS: $rows lines with '.' and with ','"
