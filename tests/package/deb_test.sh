#!/usr/bin/env bash
# The Debian package made from this build, checked without installing it:
# cpack into a throwaway folder, then the packager's checks (layout,
# validators, lintian).
#   deb_test.sh BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail
BUILD=$1
VERSION=$2
SOURCE=$3
OUT=$(mktemp -d "${TMPDIR:-/tmp}/mazecaster-cpack-XXXXXX")
trap 'rm -rf "$OUT"' EXIT

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$OUT" >"$OUT/cpack.log" 2>&1 || {
  cat "$OUT/cpack.log" >&2
  echo "FAIL: cpack -G DEB" >&2
  exit 1
}
deb=$(ls "$OUT"/mazecaster_"$VERSION"_*.deb)
"$SOURCE/packaging/check_package.sh" "$deb" "$VERSION"
