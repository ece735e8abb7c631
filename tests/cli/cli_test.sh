#!/usr/bin/env bash
# Exercises resolvente-cli from the outside: arguments, exit codes, streams
# and the batch format.
set -uo pipefail
cli=$1
failures=0
passes=0

# check NAME EXPECTED_STATUS EXPECTED_STDOUT EXPECTED_STDERR_SUBSTRING -- ARGS...
check() {
    local name=$1 want_status=$2 want_out=$3 want_err=$4
    shift 5
    local out err status
    out=$("$cli" "$@" 2>/tmp/cli_err.$$); status=$?
    err=$(cat /tmp/cli_err.$$); rm -f /tmp/cli_err.$$
    if [[ $status != "$want_status" || $out != "$want_out" || $err != *"$want_err"* ]]; then
        printf 'FAIL %s: args [%s]\n  status %s (want %s)\n  stdout %q (want %q)\n  stderr %q (want to contain %q)\n' \
            "$name" "$*" "$status" "$want_status" "$out" "$want_out" "$err" "$want_err"
        failures=$((failures + 1))
    else
        passes=$((passes + 1))
    fi
}

nl=$'\n'
check "negative coefficients" 0 "1.000${nl}2.000" ""  -- -1 3 -2
check "negative fraction"     0 "0.063${nl}0.000" ""  -- 1 -.0625 0
check "double dash"           0 "1.000${nl}2.000" ""  -- -- -1 3 -2
check "comma separator"       0 "1,500${nl}-1,500" "" -- --separator , 1 0 -2,25
check "comma negative"        0 "0,500${nl}0,000" "" -- --separator , 1 -,5 0
check "too few"               2 "" "expected three coefficients" -- 1 2
check "unknown option"        2 "" "unknown option '--frobnicate'" -- --frobnicate 1 2 3
check "bad separator"         2 "" "exactly one single-byte character" -- --separator ab 1 2 3
check "missing separator"     2 "" "needs a character" -- --separator

help=$("$cli" --help); [[ $help == Usage:* ]] || { echo "FAIL help text: $help"; failures=$((failures + 1)); }
version=$("$cli" --version); [[ $version =~ ^resolvente-cli\ [0-9]+\.[0-9]+ ]] || { echo "FAIL version: $version"; failures=$((failures + 1)); }

# Batch: one answer line per input line, faults reported in-line, bad lines
# named, the last line answered without a trailing newline.
batch_in=$'1\t-3\t2\n0\t-2\t5\nabc\t1\t1\n1\t2\n1\t2\t3\t4\n\n-1\t2\t-5\n1\t0\t-2'
batch_want=$'2.000\t1.000\nerror\tFloating point division by zero.\nerror\t\'abc\' is not a valid floating point value.\nerror\texpected 3 TAB-separated fields, found 2\nerror\texpected 3 TAB-separated fields, found 4\nerror\texpected 3 TAB-separated fields, found 1\n1.00+-2.00i\t1.00--2.00i\n1.414\t-1.414'
batch_out=$(printf '%s' "$batch_in" | "$cli" --batch); status=$?
if [[ $status != 0 || $batch_out != "$batch_want" ]]; then
    printf 'FAIL batch: status %s\n--- got\n%s\n--- want\n%s\n' "$status" "$batch_out" "$batch_want"
    failures=$((failures + 1))
else
    passes=$((passes + 1))
fi

# The shared examples, under the locale whose decimal separator each row
# names: every row solved on its own, then all rows of a locale as one batch.
examples="$(dirname "${BASH_SOURCE[0]}")/../data/examples.tsv"
declare -A locale_of=([.]=en_US.UTF-8 [,]=es_AR.UTF-8) batch_in=() batch_want=()
for loc in "${locale_of[@]}"; do
    locale -a 2>/dev/null | grep -qix "${loc%.UTF-8}.utf8" ||
        { echo "FAIL locale $loc is not generated (tools/install-dependencies generates it)"; failures=$((failures + 1)); }
done
rows=0
# TAB is a blank to `read`, which would merge empty fields: split on \037.
while IFS=$'\037' read -r a b c sep x1 x2 what; do
    [[ -n ${locale_of[$sep]:-} ]] || { echo "FAIL examples: separator '$sep' of '$a $b $c'"; failures=$((failures + 1)); continue; }
    rows=$((rows + 1))
    if [[ $x1 == error ]]; then
        LC_ALL=${locale_of[$sep]} check "example $what" 1 "" "$x2" -- -- "$a" "$b" "$c"
    else
        LC_ALL=${locale_of[$sep]} check "example $what" 0 "$x1${nl}$x2" "" -- -- "$a" "$b" "$c"
    fi
    batch_in[$sep]+="$a"$'\t'"$b"$'\t'"$c"$'\n'
    batch_want[$sep]+="$x1"$'\t'"$x2"$'\n'
done < <(grep -v -e '^#' -e '^$' "$examples" | tr '\t' '\037')
((rows > 0)) || { echo "FAIL examples: no rows in $examples"; failures=$((failures + 1)); }
for sep in "${!batch_in[@]}"; do
    out=$(printf '%s' "${batch_in[$sep]}" | LC_ALL=${locale_of[$sep]} "$cli" --batch); status=$?
    if [[ $status != 0 || $out$'\n' != "${batch_want[$sep]}" ]]; then
        printf 'FAIL examples batch under %s: status %s\n--- got\n%s\n--- want\n%s' \
            "${locale_of[$sep]}" "$status" "$out" "${batch_want[$sep]}"
        failures=$((failures + 1))
    else
        passes=$((passes + 1))
    fi
done

# A long run of lines stays line-for-line.
count=$(yes $'2\t-3\t-1' | head -n 100000 | "$cli" --batch | grep -c $'^1.781\t-0.281$')
if [[ $count != 100000 ]]; then echo "FAIL bulk batch: $count answer lines"; failures=$((failures + 1)); else passes=$((passes + 1)); fi

echo "$passes passed, $failures failed"
[[ $failures == 0 ]]
