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
check "real roots"            0 "2.000${nl}1.000" ""  -- 1 -3 2
check "negative coefficients" 0 "1.000${nl}2.000" ""  -- -1 3 -2
check "negative fraction"     0 "0.063${nl}0.000" ""  -- 1 -.0625 0
check "double dash"           0 "1.000${nl}2.000" ""  -- -- -1 3 -2
check "blanks kept in texts"  0 "1.414${nl}-1.414" "" -- " 1" "0 " " -2 "
check "comma separator"       0 "1,500${nl}-1,500" "" -- --separator , 1 0 -2,25
check "comma negative"        0 "0,500${nl}0,000" "" -- --separator , 1 -,5 0
check "not a number"          1 "" "'1,5' is not a valid floating point value." -- 1,5 0 0
check "empty field"           1 "" "'' is not a valid floating point value." -- 1 2 ""
check "division by zero"      1 "" "Floating point division by zero." -- 0 -2 5
check "invalid operation"     1 "" "Invalid floating point operation." -- 0 2 5
check "overflow"              1 "" "Floating point overflow." -- 1E39 x y
check "percent text verbatim" 1 "" "'%s%n' is not a valid floating point value." -- %s%n 1 1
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

# Batch with the locale's separator: es_AR writes and reads ",".
if locale -a 2>/dev/null | grep -qi '^es_AR.utf8$'; then
    out=$(printf '1\t-3,5\t0\n' | LC_ALL=es_AR.UTF-8 "$cli" --batch)
    if [[ $out != $'3,500\t0,000' ]]; then echo "FAIL locale batch: $out"; failures=$((failures + 1)); else passes=$((passes + 1)); fi
fi

# A long run of lines stays line-for-line.
count=$(yes $'2\t-3\t-1' | head -n 100000 | "$cli" --batch | grep -c $'^1.781\t-0.281$')
if [[ $count != 100000 ]]; then echo "FAIL bulk batch: $count answer lines"; failures=$((failures + 1)); else passes=$((passes + 1)); fi

echo "$passes passed, $failures failed"
[[ $failures == 0 ]]
