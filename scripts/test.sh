#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in three trees:
# GCC (-O2), GCC with AddressSanitizer and UndefinedBehaviorSanitizer (-O0),
# and clang (-O2, with the fuzzers).  The arithmetic must give the same bits
# in all three.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
run_tree() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_tree build
run_tree build-sanitize -DCMAKE_BUILD_TYPE=Debug -DNEWTON3_SANITIZE=ON -DNEWTON3_BENCH=OFF
run_tree build-clang -DCMAKE_CXX_COMPILER=clang++ -DNEWTON3_BENCH=OFF -DNEWTON3_FUZZ=ON
