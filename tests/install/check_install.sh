#!/usr/bin/env bash
# Installs the build tree into a staging folder, as a package would, and
# checks that a desktop finds the programs, their entry and the icon; then
# builds the Debian package and checks what it installs and depends on.
# usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

DESTDIR="$staging/root" cmake --install "$build" --prefix /usr >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for file in usr/bin/newton3 usr/bin/newton3-cli; do
  [ -x "$staging/root/$file" ] || fail "$file is not installed as a program"
done
entry="$staging/root/usr/share/applications/newton3.desktop"
icon="$staging/root/usr/share/icons/hicolor/32x32/apps/newton3.png"
[ -f "$entry" ] || fail "the desktop entry is not installed"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx 'Icon=newton3' "$entry" || fail "the entry does not name the icon"
grep -qx 'StartupWMClass=newton3' "$entry" || fail "the entry does not name the window class"
[ -f "$icon" ] || fail "the icon is not installed"
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the icon is not a PNG"
# Width and height, big-endian, right after the IHDR tag.
[ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')" = " 0 0 0 32 0 0 0 32" ] || fail "the icon is not 32 x 32"

(cd "$staging" && cpack -G DEB --config "$(realpath "$build")/CPackConfig.cmake" >/dev/null) ||
  fail "cpack could not build the package"
package=$(ls "$staging"/newton3_*.deb)
depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation; do
  [[ ",$depends," == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
contents=$(dpkg-deb -c "$package")
for file in ./usr/bin/newton3 ./usr/bin/newton3-cli ./usr/share/applications/newton3.desktop \
            ./usr/share/icons/hicolor/32x32/apps/newton3.png; do
  grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
echo "installed files, desktop entry, icon and package are as expected"
