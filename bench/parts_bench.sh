#!/usr/bin/env bash
# A map made in 16 parts and merged, against one run, at each size asked
# for: the parts' bytes per pixel, the peak memory of the merge and of the
# single run, and the merge's time against reading its parts alone.  The
# merge's bytes are checked against the run's.  Not a test: the figures are
# for the reader.
#
#   bench/parts_bench.sh NEWTON3_CLI SCRATCH_DIR SIDE...
#   e.g. bench/parts_bench.sh build/cli/newton3-cli /var/tmp/newton3-bench 1000 4000
#
# SCRATCH_DIR holds one size's parts at a time (as TSV, 128 bytes a pixel,
# for a build that writes no binary part).  Needs /usr/bin/time.
set -euo pipefail

if [ $# -lt 3 ]; then
  sed -n '2,12p' "$0" >&2
  exit 2
fi
cli=$(realpath "$1")
scratch=$2
shift 2
parts=16
map=(--x x1=0:6 --y x3=0:6 --fix x2=0.15)
export LC_ALL=C

mkdir -p "$scratch"
work=$(mktemp -d "$scratch/parts-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# "<peak RSS in KiB> <elapsed seconds>" of a command, its output to $1.
measure() {
  local output=$1
  shift
  /usr/bin/time -f '%M %e' -o "$work/time" "$@" >"$output"
  cat "$work/time"
}

printf 'side\tpart bytes/pixel\tmerge peak MiB\tsingle run peak MiB\tmerge s\treading the parts s\n'
for side in "$@"; do
  rm -f "$work"/part* "$work"/*.png
  for k in $(seq 1 $parts); do
    "$cli" basin "${map[@]}" --size "${side}x$side" --part "$k/$parts" >"$work/part$k"
  done
  bytes=$(cat "$work"/part* | wc -c)
  read -r merge_kib merge_s < <(measure "$work/merged.legend" "$cli" basin --merge "$work"/part* --png "$work/merged.png")
  read -r _ read_s < <(measure /dev/null cat "$work"/part*)
  read -r single_kib _ < <(measure "$work/one.legend" "$cli" basin "${map[@]}" --size "${side}x$side" --png "$work/one.png")
  cmp -s "$work/merged.png" "$work/one.png" && cmp -s "$work/merged.legend" "$work/one.legend" ||
    { echo "parts_bench: the merge of ${side}x$side differs from one run" >&2; exit 1; }
  awk -v side="$side" -v bytes="$bytes" -v merge="$merge_kib" -v single="$single_kib" -v ms="$merge_s" -v rs="$read_s" \
    'BEGIN { printf "%d\t%.3f\t%.1f\t%.1f\t%.2f\t%.2f\n", side, bytes / (side * side), merge / 1024, single / 1024, ms, rs }'
done
