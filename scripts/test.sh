#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in three trees,
# the workflow presets of CMakePresets.json: default (GCC, -O2, in build/),
# sanitize (GCC with AddressSanitizer and UndefinedBehaviorSanitizer, -O0,
# in build-sanitize/) and clang (-O2, with the fuzzers, in build-clang/;
# the windows are left to the other two).  The arithmetic must give the same
# bits in all three.  Given preset names,
# it runs only those trees.
# usage: scripts/test.sh [PRESET...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# Every processor, for building and for the tests, unless told otherwise.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(default sanitize clang)
for preset in "${presets[@]}"; do
  start=$SECONDS
  cmake --workflow --preset "$preset"
  echo "test.sh: the $preset tree took $((SECONDS - start)) s"
done
