#!/usr/bin/env bash
# Checks a built Debian package as a packager would, without installing it:
# its control fields, every file where Debian's games layout puts it, the
# desktop entry and AppStream metadata through their validators, and lintian
# with no errors or warnings.
#   packaging/check_package.sh PACKAGE.deb VERSION
set -euo pipefail

DEB=$1
VERSION=$2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/mazecaster-deb-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Control fields.
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = mazecaster ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$VERSION" ] || fail "Version is '$(field Version)', not $VERSION"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
for needed in fonts-dejavu-extra libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1; do
  field Depends | grep -q "\\b$needed\\b" || fail "Depends lacks $needed: $(field Depends)"
done

# The files, where Debian's games layout puts them, and nothing outside /usr.
dpkg-deb -x "$DEB" "$WORK/root"
ROOT=$WORK/root
outside=$(cd "$ROOT" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"
for path in usr/games/mazecaster usr/share/applications/mazecaster.desktop \
    usr/share/metainfo/io.github.mazecaster.mazecaster.metainfo.xml usr/share/man/man6/mazecaster.6.gz \
    usr/share/doc/mazecaster/copyright usr/share/doc/mazecaster/changelog.gz; do
  [ -f "$ROOT/$path" ] || fail "/$path is missing"
done
for set in Levels:10 Real:8 Wierd:8; do
  folder=${set%%:*} count=${set##*:}
  for n in $(seq "$count"); do
    [ -f "$ROOT/usr/share/games/mazecaster/$folder/$n.bmp" ] || fail "/usr/share/games/mazecaster/$folder/$n.bmp is missing"
  done
done
[ -x "$ROOT/usr/games/mazecaster" ] || fail "/usr/games/mazecaster is not executable"
file "$ROOT/usr/games/mazecaster" | grep -q ', stripped' || fail "/usr/games/mazecaster is not stripped"
for size in 48 64 128 256; do
  icon=$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/mazecaster.png
  file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "no ${size} px icon with alpha at /${icon#"$ROOT/"}: $(file "$icon" 2>&1)"
done
# The release's own notes: the changelog's and the metadata's latest entry.
zcat "$ROOT/usr/share/doc/mazecaster/changelog.gz" | head -n1 | grep -q "^mazecaster ($VERSION) " ||
  fail "the changelog's latest entry is not $VERSION"
grep -q "<release version=\"$VERSION\"" "$ROOT/usr/share/metainfo/io.github.mazecaster.mazecaster.metainfo.xml" ||
  fail "the metainfo has no release $VERSION"
head -n1 "$ROOT/usr/share/doc/mazecaster/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"

# The validators of the desktop's own formats.
desktop-file-validate "$ROOT/usr/share/applications/mazecaster.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$ROOT/usr/share/metainfo/io.github.mazecaster.mazecaster.metainfo.xml" ||
  fail "appstreamcli validate"

# Lintian: errors and warnings fail; what it only notes is shown.
lintian_status=0
lintian --fail-on error,warning --display-info "$DEB" >"$WORK/lintian" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$WORK/lintian" >&2 || true
[ "$lintian_status" = 0 ] || fail "lintian (status $lintian_status)"

[ "$failures" -eq 0 ] || { echo "$failures package check(s) failed" >&2; exit 1; }
echo "package: $(basename "$DEB") keeps the layout, validates and passes lintian"
