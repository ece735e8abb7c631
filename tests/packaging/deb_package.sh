#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks it as Debian's tools
# do: lintian must report no error and no warning, the desktop entry and the
# AppStream metadata must validate, and the unpacked package must hold the
# programs, the desktop entry, the metadata, the icons, the manual pages and
# the documentation.
#
# Usage: deb_package.sh BUILD_DIR SCRATCH_DIR VERSION [RUNNER...]
#   RUNNER runs the packaged programs when they are for another CPU, e.g.
#   qemu-aarch64 -L /usr/aarch64-linux-gnu.
set -euo pipefail
build=$1 scratch=$2 version=$3
shift 3
runner=("$@")
# shellcheck source=../lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"

for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli file; do
  command -v "$tool" >/dev/null || die "$tool is missing (tools/install-dependencies --for-tests installs it)"
done

rm -rf "$scratch"
mkdir -p "$scratch"
echo "-- cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$scratch/cpack") >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; die "cpack failed"; }
debs=("$scratch"/cpack/resolvente_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || die "expected one resolvente_*.deb in $scratch/cpack, found: ${debs[*]}"
deb=${debs[0]}
echo "   $deb"

echo "-- lintian"
# Informational tags are shown too, so that a new one is seen; only errors and
# warnings fail.
lintian_status=0
lintian --display-info --fail-on error,warning --tag-display-limit 0 "$deb" \
  >"$scratch/lintian.log" 2>&1 || lintian_status=$?
sed 's/^/   /' "$scratch/lintian.log"
((lintian_status == 0)) || fail "lintian exited with $lintian_status"
grep -qE '^[EW]: ' "$scratch/lintian.log" && fail "lintian reports errors or warnings"

echo "-- control fields"
control=$(dpkg-deb --field "$deb")
printf '%s\n' "$control" | sed 's/^/   /'
field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == resolvente ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)', not $version"
depends=$(field Depends)
recommends=$(field Recommends)
# names FIELD_TEXT: the packages a relation field names, one a line.
names() { tr ',|' '\n' <<<"$1" | awk 'NF { print $1 }'; }
# Found by dpkg-shlibdeps from the programs, and those loaded at run time
# without which the program does not run.
for package in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6 libstdc++6 \
  fonts-liberation qt6-qpa-plugins; do
  names "$depends" | grep -qxF "$package" || fail "Depends lacks $package: $depends"
done
# The program runs without these: menus in English, through Xwayland.
for package in qt6-translations-l10n qt6-wayland; do
  names "$recommends" | grep -qxF "$package" || fail "Recommends lacks $package: $recommends"
  names "$depends" | grep -qxF "$package" && fail "Depends names $package, which is only recommended"
done
# libjpeg is opened, not linked: the package asks for at least the one it was
# built against, the target's.
libjpeg_built=$(dpkg-query -W --showformat='${Version}' "libjpeg62-turbo:$(field Architecture)") ||
  die "libjpeg62-turbo is not installed for $(field Architecture)"
tr ',' '\n' <<<"$depends" | sed 's/^ *//' | grep -qxF "libjpeg62-turbo (>= $libjpeg_built)" ||
  fail "Depends does not ask for libjpeg62-turbo (>= $libjpeg_built): $depends"
[[ $(field Description | wc -l) -ge 5 ]] || fail "the package's Description field has no long part"

echo "-- unpacked"
root=$scratch/root
dpkg-deb -x "$deb" "$root"
(cd "$root" && find . ! -type d | sort | sed 's/^/   /')

expect_file() { [[ -f "$root/$1" && ! -L "$root/$1" ]] || fail "no file $1"; }
expect_link() {
  [[ -L "$root/$1" && "$(readlink "$root/$1")" == "$2" ]] ||
    fail "$1 is not a link to $2 ($(readlink "$root/$1" 2>/dev/null || echo missing))"
}

expect_file usr/bin/Resolvente
expect_link usr/bin/resolvente Resolvente
expect_file usr/bin/resolvente-cli
for program in usr/bin/Resolvente usr/bin/resolvente-cli; do
  [[ -x "$root/$program" ]] || fail "$program is not executable"
  file -b "$root/$program" | grep -q 'ELF 64-bit LSB pie executable' ||
    fail "$program is no PIE: $(file -b "$root/$program")"
done

app_id=org.example.Resolvente
desktop=usr/share/applications/$app_id.desktop
metainfo=usr/share/metainfo/$app_id.metainfo.xml
expect_file "$desktop"
expect_file "$metainfo"
for size in 16 24 32 48 64 128 256; do
  icon=usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  expect_file "$icon"
  [[ -f "$root/$icon" ]] && ! file -b "$root/$icon" | grep -q "PNG image data, $size x $size," &&
    fail "$icon is not a $size x $size PNG: $(file -b "$root/$icon")"
done
expect_file usr/share/icons/hicolor/scalable/apps/$app_id.svg
for page in resolvente resolvente-cli; do
  expect_file usr/share/man/man1/$page.1.gz
  [[ -f "$root/usr/share/man/man1/$page.1.gz" ]] &&
    ! man -l "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NAME" &&
    fail "man cannot show $page.1.gz"
done
expect_link usr/share/man/man1/Resolvente.1.gz resolvente.1.gz
for doc in copyright changelog.gz README.md; do expect_file "usr/share/doc/resolvente/$doc"; done

echo "-- desktop entry and AppStream metadata"
desktop-file-validate "$root/$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$root/$metainfo" || fail "appstreamcli rejects $metainfo"
entry() { sed -n "s/^$1=//p" "$root/$desktop"; }
[[ "$(entry Exec)" == resolvente* && -e "$root/usr/bin/$(entry Exec | cut -d' ' -f1)" ]] ||
  fail "the desktop entry's Exec '$(entry Exec)' names no program of the package"
[[ "$(entry Icon)" == "$app_id" ]] || fail "the desktop entry's Icon is '$(entry Icon)'"
[[ "$(entry StartupWMClass)" == Resolvente ]] || fail "StartupWMClass is '$(entry StartupWMClass)'"
[[ "$(entry StartupNotify)" == true ]] || fail "StartupNotify is '$(entry StartupNotify)'"
[[ -n "$(entry Keywords)" && -n "$(entry 'Keywords\[es\]')" ]] || fail "Keywords in English and Spanish missing"
grep -q "<id>$app_id</id>" "$root/$metainfo" || fail "the metadata's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$root/$metainfo" ||
  fail "the metadata does not launch $app_id.desktop"

echo "-- the installed programs answer"
[[ "$("${runner[@]}" "$root/usr/bin/resolvente-cli" --version)" == "resolvente-cli $version" ]] ||
  fail "resolvente-cli --version: $("${runner[@]}" "$root/usr/bin/resolvente-cli" --version 2>&1)"
[[ "$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "${runner[@]}" "$root/usr/bin/resolvente" --version)" == "resolvente $version" ]] ||
  fail "resolvente --version: $(env -u DISPLAY QT_QPA_PLATFORM=xcb "${runner[@]}" "$root/usr/bin/resolvente" --version 2>&1)"

if ((failures > 0)); then
  printf 'FAILED: %d check(s); the package and logs are in %s\n' "$failures" "$scratch"
  exit 1
fi
echo "PASSED"
