#!/usr/bin/env bash
# Packages a build tree with the Python module and checks the package
# python3-newton3: its fields, its files, its dependencies (numpy and the
# shared libraries, no other newton3 package), and that the module it holds
# imports and solves.
# usage: check_package.sh BUILD_DIR VERSION PYTHON
set -euo pipefail
build=$(realpath "$1")
version=$2
python=$3
source "$(dirname "$0")/../install/package_checks.sh"
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

cpack -G DEB -D CPACK_COMPONENTS_ALL=python3-newton3 -B "$staging/packages" \
  --config "$build/CPackConfig.cmake" >/dev/null ||
  fail "cpack could not build the packages"
deb="$staging/packages/python3-newton3_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "cpack did not make python3-newton3: $(ls "$staging/packages")"
check_control "$deb" python3-newton3 "$version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in python3-numpy libflint-arb libpng; do
  [[ "$depends" == *"$needed"* ]] || fail "python3-newton3 does not depend on $needed: $depends"
done
for unwanted in "newton3," "newton3-cli" qt; do
  [[ "$depends, " != *" $unwanted"* ]] || fail "python3-newton3 depends on $unwanted: $depends"
done

dpkg-deb -x "$deb" "$staging/root"
module=$(cd "$staging/root" && find usr/lib -name 'newton3.cpython-*.so')
folder=$(dirname "$module")
[[ "$folder" == usr/lib/python3*/dist-packages ]] || fail "the module is not in a dist-packages folder: $module"
check_package_files "$deb" python3-newton3 "$module" "$folder/newton3.pyi" usr/share/doc/python3-newton3/copyright
check_copyright "$staging/root/usr/share/doc/python3-newton3/copyright" python3-newton3 'pybind11'
[ "$(cd / && PYTHONPATH="$staging/root/$folder" "$python" -c 'import newton3; print(newton3.solve().iterations)')" = 6 ] ||
  fail "the packaged module does not solve"
echo "python3-newton3 holds the module and its stubs, and depends on numpy and the shared libraries"
