# shellcheck shell=bash disable=SC2034,SC2154 # the tests set cli, readme and run, and use the rest
# Shared by the tests of the README's recipes for maps in parts: the
# recipes as written there, one run of a map to hold their merges to, and
# the newton3-cli that their jobs find on their path.  Sourced after
#
#   cli=CLI readme=README run=FOLDER (a temporary folder of the test's own)
#
# Each recipe is the indented block after a line "<!-- recipe:NAME -->" in
# README; only the machines, the number of parts and the map's size are
# changed, in its settings.
parts=8

skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

# The block of recipe NAME, unindented.
recipe() {
  local text
  text=$(awk -v mark="<!-- recipe:$1 -->" '
    $0 == mark { found = 1; next }
    found && /^    / { print substr($0, 5); started = 1; next }
    found && started { exit }
    found && NF { exit }' "$readme")
  [[ -n $text ]] || fail "README has no block after <!-- recipe:$1 -->"
  printf '%s\n' "$text"
}

# The settings for MACHINES and a map of SIZE.
settings() {
  recipe settings | sed -E -e "s|^machines=.*|machines=$1|" -e "s|^parts=.*|parts=$parts|" \
    -e "s|--size [0-9]+x[0-9]+|--size $2|"
}

# One run of the map of SIZE in FOLDER: map.png, map.tsv and legend.tsv.
single_run() {
  mkdir -p "$2"
  # shellcheck disable=SC2154 # map comes from the settings
  (cd "$2" && eval "$(settings : "$1")" && LC_ALL=C "$cli" basin "${map[@]}" --png map.png --tsv map.tsv \
    --legend legend.tsv) || fail "one run of the map of $1"
}

# The merged outputs in FOLDER against those of one run in SINGLE; WHAT
# names the case.
check_outputs() {
  local name
  for name in map.png map.tsv legend.tsv; do
    [[ -s $1/$name ]] || fail "$3: no $name"
    cmp "$2/$name" "$1/$name" || fail "$3: $name differs from one run's"
  done
}

# Both sides run in a locale that writes a decimal comma, where there is
# one, so that a recipe that leaves the separator to the locale fails.
locale=C
if locale -a 2>/dev/null | grep -qix 'pl_PL.utf8'; then
  locale=pl_PL.UTF-8
else
  echo "note: pl_PL.UTF-8 is not installed; the recipes run in C, and their --separator is not put to the test"
fi

# newton3-cli as the jobs find it, in $run/bin: the program itself, but the
# first run of part 3 dies by SIGKILL before its part is made, whatever it
# is written to, as a machine that goes down leaves it.  A part made on the
# test's ssh server (NEWTON3_RECIPE_SERVER set there) is the last that the
# server serves until $run/server-down is removed: the first one made there
# takes the server down with it, once its job has ended well.
bin=$run/bin
mkdir -p "$bin"
cat >"$bin/newton3-cli" <<EOF
#!/bin/bash
[[ " \$* " == *" --part 3/"* ]] && mkdir '$run/part3-killed' 2>/dev/null && kill -KILL \$\$
'$cli' "\$@" || exit
if [[ -n \${NEWTON3_RECIPE_SERVER-} && " \$* " == *" --part "* ]] && mkdir '$run/server-dropped' 2>/dev/null; then
  touch '$run/server-down'
fi
EOF
chmod +x "$bin/newton3-cli"
