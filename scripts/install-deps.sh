#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test
# newton3: the compilers and libraries, Qt 6 Widgets with the window's fonts,
# the X server and tools with which the tests and scripts drive the real
# window, the tools that write the manual pages and the packages, GNU
# parallel with an ssh server, and Slurm with munge, on which the README's
# recipes for maps in parts are tested, and Debian's Python with numpy,
# pybind11 and pytest for the Python module (SciPy only for its benchmark).
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev libbenchmark-dev libcli11-dev libmpfr-dev libpng-dev libgsl-dev libflint-arb-dev
  locales
  qt6-base-dev qt6-tools-dev qt6-l10n-tools fonts-liberation fonts-wine
  xvfb xauth xdotool x11-utils imagemagick libx11-dev libxtst-dev
  desktop-file-utils dpkg-dev time help2man pkgconf
  parallel openssh-server slurm-wlm munge
  python3-dev python3-numpy pybind11-dev python3-pytest python3-scipy
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locale tests read real locales; a fresh machine has only C and POSIX.
for loc in pl_PL en_US ps_AF; do
  locale -a 2>/dev/null | grep -x "${loc}.utf8" >/dev/null || "${sudo[@]}" localedef -i "$loc" -f UTF-8 "${loc}.UTF-8"
done
