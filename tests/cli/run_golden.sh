#!/usr/bin/env bash
# Runs newton3-cli on one golden case and compares what it writes byte for
# byte with what the case expects.
#
#   run_golden.sh CLI GOLDEN_DIR NAME
#
# The subcommand is NAME up to its first "."; beside it in GOLDEN_DIR:
#   NAME.args    further arguments, one a line (an empty line is an empty argument)
#   NAME.in      standard input (none: empty)
#   NAME.out     expected standard output
#   NAME.err     expected standard error (none: empty)
#   NAME.errsed  a sed script run on standard error before it is compared,
#                for what differs from run to run, such as a time
#   NAME.rc      expected exit code (none: 0)
#   NAME.locale  LC_ALL for the run (none: C); the case is skipped (77) when
#                the machine lacks that locale
set -uo pipefail
cli=$1 dir=$2 name=$3
case_path=$dir/$name

arguments=("${name%%.*}")
if [[ -f $case_path.args ]]; then
  mapfile -t extra <"$case_path.args"
  arguments+=("${extra[@]}")
fi
input=/dev/null
[[ -f $case_path.in ]] && input=$case_path.in
locale=C
if [[ -f $case_path.locale ]]; then
  locale=$(<"$case_path.locale")
  wanted=$(tr 'A-Z' 'a-z' <<<"${locale//-/}")
  if ! locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-' | grep -xF "$wanted" >/dev/null; then
    echo "locale $locale is not installed"
    exit 77
  fi
fi
expected_rc=0
[[ -f $case_path.rc ]] && expected_rc=$(<"$case_path.rc")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env -u LANG -u LC_NUMERIC LC_ALL="$locale" "$cli" "${arguments[@]}" <"$input" >"$work/out" 2>"$work/err"
rc=$?

status=0
if [[ $rc != "$expected_rc" ]]; then
  echo "exit code $rc, expected $expected_rc"
  status=1
fi
if ! cmp -s "$work/out" "$case_path.out"; then
  echo "standard output differs from $name.out:"
  diff <(cat -A "$case_path.out") <(cat -A "$work/out") | head -40
  status=1
fi
expected_err=/dev/null
[[ -f $case_path.err ]] && expected_err=$case_path.err
if [[ -f $case_path.errsed ]]; then
  sed -f "$case_path.errsed" "$work/err" >"$work/err.sed" && mv "$work/err.sed" "$work/err"
fi
if ! cmp -s "$work/err" "$expected_err"; then
  echo "standard error differs from ${expected_err##*/}:"
  diff <(cat -A "$expected_err") <(cat -A "$work/err") | head -40
  status=1
fi
exit $status
