#!/usr/bin/env bash
# newton3-map and the map benchmark with no display at all: --help and bad
# options are answered as with one; only newton3-map's window needs the
# display, and the benchmark runs offscreen.
# usage: check_without_display.sh PROGRAM   (newton3-map or newton3_bench_map)
set -uo pipefail
program=$1
failed=0
# exit code | what standard output or error must hold | arguments
case $(basename "$program") in
  newton3-map)
    cases=(
      "0|Usage: newton3-map|--help"
      "2|--bogus: is not an option of newton3-map|--bogus"
      "2|--places: '19' must be a whole number from 1 to 18|--places 19"
      "2|--x: the range '1:1' is empty|--x x1=1:1"
      "1|no display|--x x1=1:2"
    )
    ;;
  newton3_bench_map)
    cases=(
      "0|Usage: newton3_bench_map|--help"
      "0|Usage: newton3_bench_map|-h"
      "2|'--bogus' is not start or parameters|--bogus"
      "2|one plane at most|start parameters"
    )
    ;;
  *)
    echo "check_without_display.sh: no cases for $program"
    exit 1
    ;;
esac
for case in "${cases[@]}"; do
  IFS='|' read -r code text arguments <<<"$case"
  # shellcheck disable=SC2086 # the arguments are split as a shell would
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $arguments 2>&1)
  got=$?
  if [ "$got" != "$code" ] || [[ "$output" != *"$text"* ]]; then
    echo "$(basename "$program") $arguments: exit $got, expected $code with '$text'; it said: $output"
    failed=1
  fi
done
exit $failed
