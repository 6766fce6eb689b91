#!/usr/bin/env bash
# Checks that a build without the window installs the command line alone:
# the program, its manual page and copyright file, and nothing else, and
# that cpack makes the newton3-cli package alone.  BUILD_DIR is that build.
# usage: check_headless_install.sh BUILD_DIR VERSION
set -euo pipefail
build=$(realpath "$1")
version=$2
source "$(dirname "$0")/package_checks.sh"
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

DESTDIR="$staging/root" cmake --install "$build" --prefix /usr >/dev/null
check_cli_files "$staging/root" "$version"
installed=$(cd "$staging/root" && find . ! -type d | sed 's|^\./||' | sort)
[ "$installed" = "$(printf '%s\n' "${CliFiles[@]}" | sort)" ] ||
  fail "the build without the window installs other files: $(tr '\n' ' ' <<<"$installed")"

cpack -G DEB -B "$staging/packages" --config "$build/CPackConfig.cmake" >/dev/null ||
  fail "cpack could not build the package"
cli="$staging/packages/newton3-cli_${version}_$(dpkg --print-architecture).deb"
[ "$(cd "$staging/packages" && ls ./*.deb)" = "./$(basename "$cli")" ] ||
  fail "cpack made other packages than newton3-cli: $(ls "$staging/packages")"
check_control "$cli" newton3-cli "$version"
check_package_files "$cli" newton3-cli "${CliFiles[@]}"
echo "the build without the window installs and packages the command line alone"
