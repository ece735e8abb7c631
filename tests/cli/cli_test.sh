#!/usr/bin/env bash
# Exercises resolvente-cli from the outside: arguments, exit codes, streams
# and the batch format.
#
# Usage: cli_test.sh COMMAND...   the command that runs resolvente-cli: its
# path, or an emulator's command line ending with the path.
set -uo pipefail
(($# > 0)) || { echo "FAIL: no command that runs resolvente-cli was given"; exit 1; }
cli=("$@")
cli[-1]=$(realpath -- "${cli[-1]}")  # the separator rows run in a folder of their own
failures=0
passes=0
scratch=$(mktemp -d) || { echo "FAIL: no scratch directory"; exit 1; }
trap 'rm -rf "$scratch"' EXIT

# check NAME EXPECTED_STATUS EXPECTED_STDOUT EXPECTED_STDERR_SUBSTRING -- ARGS...
check() {
    local name=$1 want_status=$2 want_out=$3 want_err=$4
    shift 5
    local out err status
    out=$("${cli[@]}" "$@" 2>"$scratch/err"); status=$?
    err=$(<"$scratch/err")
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
check "bad separator"         2 "" "separator 'ab' must be one character" -- --separator ab 1 2 3
check "missing separator"     2 "" "needs a character" -- --separator

help=$("${cli[@]}" --help); [[ $help == Usage:* ]] || { echo "FAIL help text: $help"; failures=$((failures + 1)); }
version=$("${cli[@]}" --version); [[ $version =~ ^resolvente-cli\ [0-9]+\.[0-9]+ ]] || { echo "FAIL version: $version"; failures=$((failures + 1)); }

# Batch: one answer line per input line, faults reported in-line, bad lines
# named, the last line answered without a trailing newline.
batch_in=$'1\t-3\t2\n0\t-2\t5\nabc\t1\t1\n1\t2\n1\t2\t3\t4\n\n-1\t2\t-5\n1\t0\t-2'
batch_want=$'2.000\t1.000\nerror\tFloating point division by zero.\nerror\t\'abc\' is not a valid floating point value.\nerror\texpected 3 TAB-separated fields, found 2\nerror\texpected 3 TAB-separated fields, found 4\nerror\tblank line: expected 3 TAB-separated fields\n1.00+-2.00i\t1.00--2.00i\n1.414\t-1.414'
batch_out=$(printf '%s' "$batch_in" | "${cli[@]}" --batch); status=$?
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
        { echo "FAIL locale $loc is not generated (tools/install-dependencies --for-tests generates it)"; failures=$((failures + 1)); }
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
    out=$(printf '%s' "${batch_in[$sep]}" | LC_ALL=${locale_of[$sep]} "${cli[@]}" --batch); status=$?
    if [[ $status != 0 || $out$'\n' != "${batch_want[$sep]}" ]]; then
        printf 'FAIL examples batch under %s: status %s\n--- got\n%s\n--- want\n%s' \
            "${locale_of[$sep]}" "$status" "$out" "${batch_want[$sep]}"
        failures=$((failures + 1))
    else
        passes=$((passes + 1))
    fi
done

# A long run of lines stays line-for-line.
count=$(yes $'2\t-3\t-1' | head -n 100000 | "${cli[@]}" --batch | grep -c $'^1.781\t-0.281$')
if [[ $count != 100000 ]]; then echo "FAIL bulk batch: $count answer lines"; failures=$((failures + 1)); else passes=$((passes + 1)); fi

# expect NAME CONDITION-STATUS DETAILS: counts a pass when the condition
# command succeeded, prints the details otherwise.
expect() {
    if [[ $2 == 0 ]]; then passes=$((passes + 1)); else printf 'FAIL %s\n%s\n' "$1" "$3"; failures=$((failures + 1)); fi
}
hint="Try 'resolvente-cli --help'."

# Option spellings (getopt_long) and the negative-coefficient rule.
check "separator with ="       0 "0,500${nl}0,000" "" -- --separator=, 1 -,5 0
check "short separator"        0 "0,500${nl}0,000" "" -- -s , 1 -,5 0
check "short separator joined" 0 "0,500${nl}0,000" "" -- -s, 1 -,5 0
check "abbreviated long"       0 "0,500${nl}0,000" "" -- --sep=, 1 -,5 0
check "separator after coeffs" 0 "0,500${nl}0,000" "" -- 1 -,5 0 --separator ,
check "other separator works"  0 "3#500${nl}0#000" "" -- -s '#' 1 -3#5 0
check "lone dash is a text"    1 "" "'-' is not a valid floating point value." -- - 1 1
check "short help"             0 "$("${cli[@]}" --help)" "" -- -h
check "short version"          0 "$("${cli[@]}" --version)" "" -- -V

# The separator option is an option however it is spelled and whatever the
# separator: never a coefficient, never a FILE (a file named "-s" lies in the
# working folder to be misread). With a short option's letter as separator,
# "-s5" is the option too, so -0.5 is written "-0s5" there.
mkdir "$scratch/cwd" && printf '9\t9\t9\n' >"$scratch/cwd/-s"
# spelled SPELLING SEPARATOR: the option words, one per line.
spelled() {
    case $1 in
        "-s C") printf '%s\n' -s "$2" ;;
        "-sC") printf '%s\n' "-s$2" ;;
        "--separator C") printf '%s\n' --separator "$2" ;;
        "--separator=C") printf '%s\n' "--separator=$2" ;;
        "--sep=C") printf '%s\n' "--sep=$2" ;;
    esac
}
# ROW: separator | the refusal's words, or nothing when it is accepted
separator_rows=(
    ".|" ",|" "#|" "=|" ":|" "?|" "S|" "v|"
    "s|" "h|" "V|"
    "-|separator '-' would make numbers ambiguous"
    "5|separator '5' would make numbers ambiguous"
    "e|separator 'e' would make numbers ambiguous"
    "i|separator 'i' would make numbers ambiguous"
    "I|"
)
for row in "${separator_rows[@]}"; do
    sep=${row%%|*} refusal=${row#*|}
    for spelling in "-s C" "-sC" "--separator C" "--separator=C" "--sep=C"; do
        mapfile -t words < <(spelled "$spelling" "$sep")
        for place in before after batch; do
            case $place in
                before) args=("${words[@]}" 1 "-3${sep}5" 0) input='' ;;
                # Refused: "-3" keeps the coefficient from being the first problem.
                after) args=(1 "-${refusal:+3}${sep}5" 0 "${words[@]}") input=''
                    [[ $sep == [shV] ]] && args[1]="-0${sep}5" ;;
                batch) args=(--batch "${words[@]}") input="1"$'\t'"-3${sep}5"$'\t'"0"$'\n' ;;
            esac
            out=$(cd "$scratch/cwd" && printf '%s' "$input" | "${cli[@]}" "${args[@]}" 2>"$scratch/err"); status=$?
            err=$(<"$scratch/err")
            if [[ -n $refusal ]]; then
                [[ $status == 2 && -z $out && $(wc -l <"$scratch/err") == 1 &&
                   $err == "resolvente-cli: $refusal"*". $hint" ]]
            else
                case $place in
                    before | batch) want="3${sep}500"$'\n'"0${sep}000" ;;
                    after) want="0${sep}500"$'\n'"0${sep}000" ;;
                esac
                [[ $place == batch ]] && want=${want/$'\n'/$'\t'}
                [[ $status == 0 && $out == "$want" && -z $err ]]
            fi
            passed=$?
            expect "separator $(printf %q "$sep") as [$spelling] $place" $passed \
                "  args [${args[*]}], status $status, stdout $(printf %q "$out"), stderr $(printf %q "$err")"
        done
    done
done
# One-shot faults print the error report's text and nothing else.
for row in "0 -2 5|Floating point division by zero." "0 2 5|Invalid floating point operation." \
           "1E39 0 0|Floating point overflow." "x 1 1|'x' is not a valid floating point value."; do
    read -ra args <<<"${row%%|*}"
    err=$("${cli[@]}" "${args[@]}" 2>&1 >/dev/null); status=$?
    [[ $status == 1 && $err == "${row#*|}" ]]
    expect "exact fault text [${row%%|*}]" $? "  status $status, stderr $(printf %q "$err")"
done

# Usage errors: exit 2, nothing on standard output, exactly one line on
# standard error naming the program, the problem and where help is.
# ROW: expected problem | arguments (split on |)
usage_rows=(
    "unknown option '--frobnicate'|--frobnicate|1|2|3"
    "unknown option '-x'|-x|1|2|3"
    "unknown option '--x\\ny'|--x${nl}y"
    "option '--batch' takes no value|--batch=yes"
    "option '--separator' needs a character|--separator"
    "option '-s' needs a character|1|2|3|-s"
    "expected three coefficients A B C, got 4|1|2|3|4"
    "--progress and --no-progress only apply to --batch|--progress|1|2|3"
    "separator '' must be one character|--separator=|1|2|3"
    "separator 'ab' must be one character|-s|ab|1|2|3"
    "separator 'é' is not supported: the separator must be one ASCII character|-s|é|1|2|3"
)
# A byte that is no UTF-8. A Windows program's arguments are UTF-16: such a
# byte cannot reach it (Wine's decoding of one merges it with what follows).
[[ ${cli[-1]} == *.exe ]] ||
    usage_rows+=("is not supported: the separator must be one ASCII character|-s|"$'\xe9'"|1|2|3")
# Every character that would make a number or a batch line ambiguous.
for refused in $'\t' $'\n' $'\r' ' ' $'\x01' $'\x7f' 0 1 2 3 4 5 6 7 8 9 E e i + -; do
    usage_rows+=("would make numbers ambiguous|--separator=$refused|1|2|3")
done
usage_rows+=("separator '-' would make numbers ambiguous|-s|-|--batch")
usage_rows+=("separator '-' would make numbers ambiguous|--separator|-|1|2|3")
for row in "${usage_rows[@]}"; do
    IFS='|' read -r -d '' -a parts < <(printf '%s' "$row")
    want=${parts[0]}
    args=("${parts[@]:1}")
    [[ $row == *'|' ]] && args+=("")
    out=$("${cli[@]}" "${args[@]}" 2>"$scratch/err"); status=$?
    err=$(<"$scratch/err")
    lines=$(wc -l <"$scratch/err")
    [[ $status == 2 && -z $out && $lines == 1 && $err == "resolvente-cli: "*"$want"*". $hint" ]]
    expect "usage error [${args[*]}]" $? "  status $status, $lines lines, stdout $(printf %q "$out"), stderr $(printf %q "$err")"
done

# Write errors: reported once, exit 1, in every mode. A closed pipe ends
# quietly: killed by SIGPIPE, or exit 1 without a word when it is ignored.
[[ -w /dev/full ]] || { echo "FAIL: /dev/full is needed to test write errors"; failures=$((failures + 1)); }
for mode in "1 -3 2" "--batch" "--help" "--version"; do
    read -ra args <<<"$mode"
    err=$(printf '1\t-3\t2\n' | "${cli[@]}" "${args[@]}" 2>&1 >/dev/full); status=$?
    [[ $status == 1 && $err == "resolvente-cli: write error: No space left on device" ]]
    expect "write error [$mode]" $? "  status $status, stderr $(printf %q "$err")"
done
err=$("${cli[@]}" 1 -3 2 2>&1 >&-); status=$?
[[ $status == 1 && $err == "resolvente-cli: write error: Bad file descriptor" ]]
expect "closed standard output" $? "  status $status, stderr $(printf %q "$err")"
for _ in $(seq 200000); do echo $'2\t-3\t-1'; done >"$scratch/many.tsv"
# A Windows program has no SIGPIPE: its write fails with EPIPE, as when the
# signal is ignored.
broken_pipe_status=141
[[ ${cli[-1]} == *.exe ]] && broken_pipe_status=1
first=$("${cli[@]}" --batch "$scratch/many.tsv" 2>"$scratch/err" | head -n 1); statuses=("${PIPESTATUS[@]}")
[[ ${statuses[0]} == "$broken_pipe_status" && $first == $'1.781\t-0.281' && ! -s $scratch/err ]]
expect "broken pipe ends quietly" $? "  status ${statuses[0]}, first $(printf %q "$first"), stderr $(<"$scratch/err")"
first=$(trap '' PIPE; "${cli[@]}" --batch "$scratch/many.tsv" 2>"$scratch/err" | head -n 1; exit "${PIPESTATUS[0]}"); status=$?
[[ $status == 1 && $first == $'1.781\t-0.281' && ! -s $scratch/err ]]
expect "broken pipe, SIGPIPE ignored" $? "  status $status, first $(printf %q "$first"), stderr $(<"$scratch/err")"

# Batch line endings: CRLF is a line ending, the last line needs no LF (and
# its CR is still the ending), other CRs are text; blank lines keep their
# place. Output line N answers input line N.
batch_rows=(
    $'1\t-3\t2\r\n-1\t2\t-5\r\n|2.000\t1.000\n1.00+-2.00i\t1.00--2.00i\n'
    $'1\t-3\t2\r\n\r\n1\t0\t-2\r|2.000\t1.000\nerror\tblank line: expected 3 TAB-separated fields\n1.414\t-1.414\n'
    $'1\t-3\t2\r\r\n|error\t\'2\r\' is not a valid floating point value.\n'
    $'1\t-3\r\t2\n|error\t\'-3\r\' is not a valid floating point value.\n'
    $'\n\n1\t2|error\tblank line: expected 3 TAB-separated fields\nerror\tblank line: expected 3 TAB-separated fields\nerror\texpected 3 TAB-separated fields, found 2\n'
    $'\t\t|error\t\'\' is not a valid floating point value.\n'
    $'1\t\t\t\t|error\texpected 3 TAB-separated fields, found 5\n'
    $'1E39\tx\ty\n1\t1E39\t0\n|error\tFloating point overflow.\nerror\tFloating point overflow.\n'
    $'\xef\xbb\xbf1\t-3\t2\r\n\xef\xbb\xbf1\t-3\t2\r\n|2.000\t1.000\nerror\t\'\xef\xbb\xbf1\' is not a valid floating point value.\n'
    $'\xef\xbb\t1\t1|error\t\'\xef\xbb\' is not a valid floating point value.\n'
    $'\xef\xbb\xbf|'
)
for row in "${batch_rows[@]}"; do
    printf '%s' "${row%%|*}" | "${cli[@]}" --batch >"$scratch/out"; status=$?
    cmp -s "$scratch/out" <(printf '%s' "${row#*|}"); same=$?
    expect "batch [$(printf %q "${row%%|*}")]" $((status + same)) "  status $status, got $(cat -A "$scratch/out")"
done

# Batch answers are the one-shot answers, joined by a TAB.
for triple in "1 -3 2" "-1 2 -5" "1 0 1" "2 -3 -1" "1E-30 1 1" "3 1E19 1" "-0 0 -0" "1 -,5 0" "0 0 1"; do
    read -ra args <<<"$triple"
    one=$("${cli[@]}" -s , -- "${args[@]}" 2>&1 | paste -sd $'\t')
    [[ $one == *' '* || $one == *valid* || $one == *point* ]] && one="error"$'\t'"$one"
    batch=$(printf '%s\t%s\t%s\n' "${args[@]}" | "${cli[@]}" -s , --batch)
    [[ $batch == "$one" ]]
    expect "batch equals one-shot [$triple]" $? "  batch $(printf %q "$batch"), one-shot $(printf %q "$one")"
done

# Files: in order, each ending its own last line, "-" for standard input; an
# unreadable one is named and the others are still answered.
printf '1\t-3\t2' >"$scratch/a.tsv"
printf '1\t0\t-4\r\n' >"$scratch/b.tsv"
out=$(printf '2\t-3\t-1\n' | "${cli[@]}" --batch "$scratch/a.tsv" - "$scratch/missing.tsv" "$scratch" "$scratch/b.tsv" 2>"$scratch/err"); status=$?
err=$(<"$scratch/err")
[[ $status == 1 && $out == $'2.000\t1.000\n1.781\t-0.281\n2.000\t-2.000' &&
   $err == "resolvente-cli: '$scratch/missing.tsv': No such file or directory${nl}resolvente-cli: '$scratch': Is a directory" ]]
expect "batch files" $? "  status $status, stdout $(printf %q "$out"), stderr $(printf %q "$err")"

# Files named in UTF-8 are opened and named by those names (on Windows
# through their UTF-16 form).
printf '1\t-3\t2\n' >"$scratch/ecuación.tsv"
out=$("${cli[@]}" --batch "$scratch/ecuación.tsv" "$scratch/año.tsv" 2>"$scratch/err"); status=$?
err=$(<"$scratch/err")
[[ $status == 1 && $out == $'2.000\t1.000' && $err == "resolvente-cli: '$scratch/año.tsv': No such file or directory" ]]
expect "batch files named in UTF-8" $? "  status $status, stdout $(printf %q "$out"), stderr $(printf %q "$err")"

# A huge text that is no number comes back whole.
long=$(head -c 300000 /dev/zero | tr '\0' 7)
printf '1\t%s\t1\n1\t-3\t2\n' "$long" | "${cli[@]}" --batch >"$scratch/out"
cmp -s "$scratch/out" <(printf "error\t'%s' is not a valid floating point value.\n2.000\t1.000\n" "$long")
expect "huge text echoed" $? "  got $(head -c 80 "$scratch/out")... ($(wc -c <"$scratch/out") bytes)"

# The longest line read is 16 MiB, a CR before its LF counted; one byte more
# and the line is answered as too long, in its place, and the run goes on.
longest=16777216
for row in "$longest|" "$((longest + 1))|too long" "$longest|cr" "$((longest + 1))|cr too long"; do
    size=${row%%|*} kind=${row#*|}
    text_size=$((size - 4)) ending='\n'
    [[ $kind == cr* ]] && { text_size=$((text_size - 1)) ending='\r\n'; }
    long=$(head -c "$text_size" /dev/zero | tr '\0' 7)
    # shellcheck disable=SC2059  # the ending is a format on purpose
    printf "1\t%s\t1${ending}1\t-3\t2\n" "$long" | "${cli[@]}" --batch >"$scratch/out"
    if [[ $kind == *"too long" ]]; then
        cmp -s "$scratch/out" <(printf 'error\tline longer than %s bytes\n2.000\t1.000\n' "$longest")
    else
        cmp -s "$scratch/out" <(printf "error\t'%s' is not a valid floating point value.\n2.000\t1.000\n" "$long")
    fi
    expect "line of $size bytes${kind:+ ($kind)}" $? "  got $(head -c 80 "$scratch/out")... ($(wc -c <"$scratch/out") bytes)"
done

# --progress draws on standard error and leaves the answers alone.
out=$("${cli[@]}" --batch --progress "$scratch/many.tsv" 2>"$scratch/err" | tail -n 1); status=$?
err=$(tr '\r' '\n' <"$scratch/err" | tail -n 1)
[[ $status == 0 && $out == $'1.781\t-0.281' && $err == "$scratch/many.tsv: 100% ["*"] 200000 lines, "*" M lines/s"* ]]
expect "progress line" $? "  status $status, last answer $(printf %q "$out"), last progress $(printf %q "$err")"

# Answers come as lines arrive, not only when the input ends.
coproc batch { "${cli[@]}" --batch; }
# bash forgets batch_PID once the coprocess ends: keep it.
# shellcheck disable=SC2154  # set by coproc
batch_pid=$batch_PID
printf '1\t-3\t2\n' >&"${batch[1]}"
answer=''; read -t 10 -r answer <&"${batch[0]}"
# Closes the coprocess's input; shellcheck misreads the descriptor variable.
# shellcheck disable=SC1083,SC2093
exec {batch[1]}>&-
wait "$batch_pid"
[[ $answer == $'2.000\t1.000' ]]
expect "answer before the end of input" $? "  got $(printf %q "$answer") within 10 s"

echo "$passes passed, $failures failed"
[[ $failures == 0 ]]
