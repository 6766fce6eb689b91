#!/usr/bin/env bash
# newton3-map with no display at all: --help and bad options are answered
# as with one; only a window to open needs the display.
# usage: check_without_display.sh NEWTON3_MAP
set -uo pipefail
map=$1
failed=0
# exit code | what standard output or error must hold | arguments
cases=(
  "0|Usage: newton3-map|--help"
  "2|--bogus: is not an option of newton3-map|--bogus"
  "2|--places: '19' must be a whole number from 1 to 18|--places 19"
  "2|--x: the range '1:1' is empty|--x x1=1:1"
  "1|no display|--x x1=1:2"
)
for case in "${cases[@]}"; do
  IFS='|' read -r code text arguments <<<"$case"
  # shellcheck disable=SC2086 # the arguments are split as a shell would
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$map" $arguments 2>&1)
  got=$?
  if [ "$got" != "$code" ] || [[ "$output" != *"$text"* ]]; then
    echo "newton3-map $arguments: exit $got, expected $code with '$text'; it said: $output"
    failed=1
  fi
done
exit $failed
