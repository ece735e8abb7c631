#!/usr/bin/env bash
# resolvente-cli --batch keeps its memory bounded on any input: a huge line,
# and one that never ends, are answered as too long under a memory limit far
# below their size, and the run goes on.
#
# Usage: bounded_input.sh RESOLVENTE_CLI
set -uo pipefail
(($# == 1)) || { echo "FAIL: give the path of resolvente-cli"; exit 1; }
cli=$1
limit_kib=100000  # what the tool may map in all; every huge line is 300 MiB or more
too_long=$'error\tline longer than 16777216 bytes'
failures=0
scratch=$(mktemp -d) || { echo "FAIL: no scratch directory"; exit 1; }
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { printf 'FAIL %s\n' "$*"; failures=$((failures + 1)); }

# The limit must bite, or the rows below would pass without proving anything.
if (ulimit -v "$limit_kib"; python3 -c 'bytearray(300 << 20)') 2>/dev/null; then
    echo "FAIL: 300 MiB could be taken under ulimit -v $limit_kib"; exit 1
fi

# ROW: name | what comes before the huge line | what comes after it | the
# answers after the one to the huge line
rows=(
    "huge last line without LF|1\t-3\t2\n||"
    "huge line, then more|1\t-3\t2\n|\n1\t0\t-4\n|\n2.000\t-2.000"
    "huge line with CRLF|1\t-3\t2\r\n|\r\n1\t-3\t2\r\n|\n2.000\t1.000"
)
for row in "${rows[@]}"; do
    IFS='|' read -r name before after answers_after <<<"$row"
    # shellcheck disable=SC2059  # the rows are formats on purpose
    { printf "$before"; head -c 300M /dev/zero; printf "$after"; } |
        (ulimit -v "$limit_kib"; "$cli" --batch) >"$scratch/out" 2>"$scratch/err"
    status=${PIPESTATUS[1]}
    # shellcheck disable=SC2059
    expected=$'2.000\t1.000\n'"$too_long$(printf "$answers_after")"
    got=$(<"$scratch/out")
    [[ $status == 0 && $got == "$expected" && ! -s $scratch/err ]] ||
        fail "$name: status $status, stdout $(printf %q "$got") (want $(printf %q "$expected")), stderr $(head -c 300 "$scratch/err")"
done

# A line that never ends: answered once it passes the limit, then read past
# for as long as it goes on, in the same memory.
(ulimit -v "$limit_kib"; exec "$cli" --batch /dev/zero) >"$scratch/endless" 2>"$scratch/err" &
pid=$!
deadline=$((SECONDS + 60))
until [[ $(head -c 100 "$scratch/endless") == "$too_long" ]] || ((SECONDS > deadline)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
[[ $(head -c 100 "$scratch/endless") == "$too_long" ]] ||
    fail "endless line: no answer ($(head -c 100 "$scratch/endless" | od -c | head -2); stderr $(head -c 300 "$scratch/err"))"
read_bytes() { awk '$1 == "rchar:" { print $2 }' "/proc/$pid/io" 2>/dev/null || echo 0; }
until (($(read_bytes) > (2 << 30))) || ((SECONDS > deadline + 120)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$pid" 2>/dev/null && (($(read_bytes) > (2 << 30))); then
    peak_kib=$(awk '$1 == "VmHWM:" { print $2 }' "/proc/$pid/status")
    ((peak_kib < 40 << 10)) || fail "endless line: $peak_kib KiB resident after 2 GiB read"
else
    wait "$pid"
    fail "endless line: the tool stopped (status $?) before reading 2 GiB; stderr $(head -c 300 "$scratch/err")"
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=

if ((failures == 0)); then echo "bounded input: all rows passed"; else exit 1; fi
