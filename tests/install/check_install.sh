#!/usr/bin/env bash
# Installs a build tree with the window into a staging folder, as a package
# would, and checks that a desktop finds both programs, their manual pages,
# the entry and the icon; then builds the two Debian packages and checks
# what each installs, depends on and says of itself.
# usage: check_install.sh BUILD_DIR VERSION
set -euo pipefail
build=$(realpath "$1")
version=$2
source "$(dirname "$0")/package_checks.sh"
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

DESTDIR="$staging/root" cmake --install "$build" --prefix /usr >/dev/null

root=$staging/root
[ -x "$root/usr/bin/newton3" ] || fail "newton3 is not installed as a program"
check_man_page "$root/usr/share/man/man1/newton3.1.gz" newton3
check_copyright "$root/usr/share/doc/newton3/copyright" newton3
check_cli_files "$root" "$version"
entry="$root/usr/share/applications/newton3.desktop"
icon="$root/usr/share/icons/hicolor/32x32/apps/newton3.png"
[ -f "$entry" ] || fail "the desktop entry is not installed"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx 'Icon=newton3' "$entry" || fail "the entry does not name the icon"
grep -qx 'StartupWMClass=newton3' "$entry" || fail "the entry does not name the window class"
[ -f "$icon" ] || fail "the icon is not installed"
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the icon is not a PNG"
# Width and height, big-endian, right after the IHDR tag.
[ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')" = " 0 0 0 32 0 0 0 32" ] || fail "the icon is not 32 x 32"

# The basin map window comes with it: its program, page, entry and icon.
[ -x "$root/usr/bin/newton3-map" ] || fail "newton3-map is not installed as a program"
check_man_page "$root/usr/share/man/man1/newton3-map.1.gz" newton3-map
map_entry="$root/usr/share/applications/newton3-map.desktop"
[ -f "$map_entry" ] || fail "the map's desktop entry is not installed"
desktop-file-validate "$map_entry" || fail "the map's desktop entry does not validate"
grep -qx 'Icon=newton3-map' "$map_entry" || fail "the map's entry does not name its icon"
map_icon="$root/usr/share/icons/hicolor/48x48/apps/newton3-map.png"
[ "$(od -An -tu1 -j16 -N8 "$map_icon" | tr -s ' ')" = " 0 0 0 48 0 0 0 48" ] || fail "the map's icon is not a 48 x 48 PNG"

cpack -G DEB -B "$staging/packages" --config "$build/CPackConfig.cmake" >/dev/null ||
  fail "cpack could not build the packages"
arch=$(dpkg --print-architecture)
window="$staging/packages/newton3_${version}_$arch.deb"
cli="$staging/packages/newton3-cli_${version}_$arch.deb"
[ -f "$window" ] && [ -f "$cli" ] || fail "cpack did not make newton3 and newton3-cli: $(ls "$staging/packages")"

check_control "$window" newton3 "$version"
depends=$(dpkg-deb -f "$window" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation; do
  [[ ",$depends," == *"$needed"* ]] || fail "newton3 does not depend on $needed: $depends"
done
[[ "$depends" != *newton3-cli* ]] || fail "newton3 depends on newton3-cli: $depends"
[ "$(dpkg-deb -f "$window" Recommends)" = "fonts-wine, qt6-translations-l10n" ] ||
  fail "newton3 does not recommend fonts-wine and qt6-translations-l10n"
contents=$(dpkg-deb -c "$window")
for file in ./usr/bin/newton3 ./usr/share/applications/newton3.desktop \
            ./usr/share/icons/hicolor/32x32/apps/newton3.png ./usr/share/man/man1/newton3.1.gz \
            ./usr/share/doc/newton3/copyright ./usr/bin/newton3-map ./usr/share/applications/newton3-map.desktop \
            ./usr/share/icons/hicolor/48x48/apps/newton3-map.png ./usr/share/man/man1/newton3-map.1.gz; do
  grep -q " $file\$" <<<"$contents" || fail "newton3 lacks $file"
done
! grep -q "newton3-cli" <<<"$contents" || fail "newton3 holds files of newton3-cli"

check_control "$cli" newton3-cli "$version"
depends=$(dpkg-deb -f "$cli" Depends)
for unwanted in qt fonts- newton3; do
  [[ "$depends" != *"$unwanted"* ]] || fail "newton3-cli depends on $unwanted: $depends"
done
# It takes over /usr/bin/newton3-cli from the newton3 of before the split.
for field in Replaces Breaks; do
  [ "$(dpkg-deb -f "$cli" "$field")" = "newton3 (<< 0.2)" ] || fail "newton3-cli lacks $field: newton3 (<< 0.2)"
done
check_package_files "$cli" newton3-cli "${CliFiles[@]}"
echo "installed files, manual pages, desktop entry, icon and both packages are as expected"
