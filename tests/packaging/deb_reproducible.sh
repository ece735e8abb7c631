#!/usr/bin/env bash
# Builds the Debian package of one build tree twice, each time from a fresh
# staging directory and a second apart, and checks that the two files are the
# same bytes; then that every time in the package (the ar members', and every
# entry's of control.tar and data.tar) is one and the same, and that a
# SOURCE_DATE_EPOCH given by the caller is that time.
#
# Usage: deb_reproducible.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1 scratch=$2
# shellcheck source=../lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"

for tool in cpack python3 cmp; do
  command -v "$tool" >/dev/null || die "$tool is missing (tools/install-dependencies --for-tests installs it)"
done

rm -rf "$scratch"
mkdir -p "$scratch"

# package NAME [ENV...]: builds the package into SCRATCH/NAME, prints its path.
package() {
  local name=$1
  shift
  (cd "$build" && env "$@" cpack -G DEB -B "$scratch/$name") >"$scratch/$name.log" 2>&1 ||
    { cat "$scratch/$name.log" >&2; die "cpack ($name) failed"; }
  local debs=("$scratch/$name"/resolvente_*.deb)
  [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || die "expected one resolvente_*.deb in $scratch/$name"
  printf '%s\n' "${debs[0]}"
}

# times DEB: every time the package holds, one "member: time" a line.
times() {
  python3 - "$1" <<'EOF'
import io, sys, tarfile
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"!<arch>\n", "not an ar archive"
offset = 8
while offset < len(data):
    header = data[offset:offset + 60]
    name = header[:16].decode().strip().rstrip("/")
    size = int(header[48:58])
    print(f"{name}: {int(header[16:28])}")
    body = data[offset + 60:offset + 60 + size]
    if ".tar" in name:
        with tarfile.open(fileobj=io.BytesIO(body)) as tar:
            for entry in tar:
                print(f"{name}/{entry.name}: {int(entry.mtime)}")
    offset += 60 + size + (size & 1)
EOF
}

# With no SOURCE_DATE_EPOCH of the caller: the tree's own time.
first=$(package first -u SOURCE_DATE_EPOCH)
# The second build starts in a later second than the first, so that a time
# taken from the clock would differ.
started=$(date +%s)
while [[ $(date +%s) == "$started" ]]; do sleep 0.1; done
second=$(package second -u SOURCE_DATE_EPOCH)
echo "-- cmp $first $second"
if ! cmp "$first" "$second"; then
  diff <(times "$first") <(times "$second") | head -20 | sed 's/^/   /'
  fail "two builds of one tree give different packages"
fi
distinct=$(times "$first" | sed 's/.*: //' | sort -u)
[[ $(wc -l <<<"$distinct") -eq 1 ]] ||
  fail "the package holds $(wc -l <<<"$distinct") different times: $(tr '\n' ' ' <<<"$distinct")"

# The caller's SOURCE_DATE_EPOCH wins.
epoch=1234567890
given=$(package given SOURCE_DATE_EPOCH=$epoch)
others=$(times "$given" | grep -v ": $epoch\$" || true)
[[ -z $others ]] || fail "with SOURCE_DATE_EPOCH=$epoch, times differ from it: $(head -5 <<<"$others")"

if ((failures > 0)); then
  printf 'FAILED: %d check(s); the packages and logs are in %s\n' "$failures" "$scratch"
  exit 1
fi
echo "PASSED"
