#!/usr/bin/env bash
# Runs the README's recipes for sweeps larger than one machine as they are
# written there, over GNU parallel across this machine (":") and an ssh
# server of the test's own on 127.0.0.1, and checks that they give the bytes
# of one run.
#
#   recipe_test.sh CLI README
#
# Each recipe is the indented block after a line "<!-- recipe:NAME -->" in
# README; only the machines, the number of parts and the map's size are
# changed, to these:
machines=2/127.0.0.1,2/:
parts=8
size=120x80
#
# Both sides run in a locale that writes a decimal comma, where there is
# one, so that a recipe that leaves the separator to the locale fails.  The
# first run of part 3 is killed, as a machine that goes down leaves it, and
# the recipe's rerun must make it.  The server gets a host key and a user
# key made for the run, and its own home folder; the user's own ~/.ssh is
# neither read nor written (ssh -F /dev/null, -i, its own known hosts).  Exit 77, skipped, where sshd, ssh, parallel or rsync is missing
# or the server cannot start or let this user in.
set -uo pipefail
cli=$(realpath "$1") readme=$(realpath "$2")

skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

for tool in /usr/sbin/sshd ssh ssh-keygen parallel rsync; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done

run=$(mktemp -d /tmp/newton3-recipe-XXXXXX) || fail "no temporary folder"
sshd_pid=
stop() {
  [[ -n $sshd_pid ]] && kill "$sshd_pid" 2>/dev/null && wait "$sshd_pid" 2>/dev/null
  rm -rf "$run"
}
trap stop EXIT

# The block of recipe NAME, unindented, with the settings changed.
recipe() {
  local text
  text=$(awk -v mark="<!-- recipe:$1 -->" '
    $0 == mark { found = 1; next }
    found && /^    / { print substr($0, 5); started = 1; next }
    found && started { exit }
    found && NF { exit }' "$readme")
  [[ -n $text ]] || fail "README has no block after <!-- recipe:$1 -->"
  sed -E -e "s|^machines=.*|machines=$machines|" -e "s|^parts=.*|parts=$parts|" \
    -e "s|--size [0-9]+x[0-9]+|--size $size|" <<<"$text"
}
declare -A recipes
for name in settings batch parts merge shared slurm; do
  recipes[$name]=$(recipe "$name") || exit 1
done
settings=${recipes[settings]}

# --- the server --------------------------------------------------------------

keys=$run/keys remote_home=$run/remote-home bin=$run/bin
mkdir -p "$keys" "$remote_home" "$bin" "$run/home"
ssh-keygen -q -t ed25519 -N '' -C newton3-recipe-host -f "$keys/host" || fail "ssh-keygen"
ssh-keygen -q -t ed25519 -N '' -C newton3-recipe-user -f "$keys/user" || fail "ssh-keygen"
cp "$keys/user.pub" "$keys/authorized_keys"

locale=C
if locale -a 2>/dev/null | grep -qix 'pl_PL.utf8'; then
  locale=pl_PL.UTF-8
else
  echo "note: pl_PL.UTF-8 is not installed; the recipes run in C, and their --separator is not put to the test"
fi

# sshd wants this folder, which its service makes at boot.
[[ -d /run/sshd || $(id -u) != 0 ]] || mkdir -m 0755 /run/sshd

# A free port: a few at random, until one is not taken.
for _ in 1 2 3 4 5 6 7 8; do
  port=$((20000 + RANDOM % 40000))
  # The remote side: its own home as the login folder, the program on its
  # path (behind the killing wrapper), and the test's locale.
  cat >"$keys/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $port
HostKey $keys/host
PidFile $keys/sshd.pid
AuthorizedKeysFile $keys/authorized_keys
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
ForceCommand cd '$remote_home' && export HOME='$remote_home' PATH='$bin':"\$PATH" LC_ALL='$locale' && eval "\$SSH_ORIGINAL_COMMAND"
EOF
  /usr/sbin/sshd -D -e -f "$keys/sshd_config" >"$keys/sshd.log" 2>&1 &
  sshd_pid=$!
  for _ in $(seq 50); do
    grep -q "Server listening" "$keys/sshd.log" && break
    kill -0 "$sshd_pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "Server listening" "$keys/sshd.log" && break
  kill "$sshd_pid" 2>/dev/null
  wait "$sshd_pid" 2>/dev/null
  sshd_pid=
  grep -q "Address already in use" "$keys/sshd.log" || break
done
[[ -n $sshd_pid ]] || skip "sshd cannot start: $(tr '\n' ' ' <"$keys/sshd.log")"

echo "[127.0.0.1]:$port $(cut -d' ' -f1,2 "$keys/host.pub")" >"$keys/known_hosts"
cat >"$keys/ssh" <<EOF
#!/bin/sh
exec '$(command -v ssh)' -F /dev/null -p $port -i '$keys/user' -o IdentitiesOnly=yes -o BatchMode=yes \
  -o UserKnownHostsFile='$keys/known_hosts' -o GlobalKnownHostsFile=/dev/null \
  -o StrictHostKeyChecking=yes "\$@"
EOF
chmod +x "$keys/ssh"
# A server that runs but lets no one in (a locked account) cannot serve either.
"$keys/ssh" 127.0.0.1 true || skip "the test's sshd refuses the login: $(tr '\n' ' ' <"$keys/sshd.log")"

# newton3-cli for both sides: the program itself, but the first run of part
# 3 dies by SIGKILL before its part is made, whatever it is written to.
cat >"$bin/newton3-cli" <<EOF
#!/bin/bash
[[ " \$* " == *" --part 3/"* ]] && mkdir '$run/part3-killed' 2>/dev/null && kill -KILL \$\$
exec '$cli' "\$@"
EOF
chmod +x "$bin/newton3-cli"

# --- the recipes ---------------------------------------------------------------

# Runs recipe NAME in FOLDER, after the settings, as the user's shell would
# on this machine: its exit code.
run_recipe() {
  (cd "$2" && env -u PARALLEL -u PARALLEL_HOME HOME="$run/home" PATH="$bin:$PATH" LC_ALL="$locale" \
    PARALLEL_SSH="$keys/ssh" bash -c "$settings"$'\n'"${recipes[$1]}" >>"$run/recipes.log" 2>&1)
}

# Part K's lines in a joblog: host, exit value and signal of each run.
log_fields() { awk -F'\t' -v k="$2" '$1 == k { print $2 "\t" $7 "\t" $8 }' "$1"; }

# The jobs of a joblog must have run on both machines: else ssh went unused.
check_hosts() {
  local host
  for host in : 127.0.0.1; do
    awk -F'\t' 'NR > 1 { print $2 }' "$1" | grep -qxF "$host" || fail "$2: no job ran on $host: $(cat "$1")"
  done
}

# The merged outputs against those of one run.
check_outputs() {
  local name
  for name in map.png map.tsv legend.tsv; do
    [[ -s $1/$name ]] || fail "$2: no $name"
    cmp "$run/single/$name" "$1/$name" || fail "$2: $name differs from one run's"
  done
}

mkdir -p "$run/single" "$run/batch" "$run/return" "$run/shared" "$run/slurm"
# shellcheck disable=SC2154 # map comes from the settings
(cd "$run/single" && eval "$settings" && LC_ALL=C "$cli" basin "${map[@]}" --png map.png --tsv map.tsv \
  --legend legend.tsv) || fail "one run of the map"

# The batch recipe: a sweep of three blocks of 1 MB, answered as one run does.
awk 'BEGIN { for (i = 0; i < 300; ++i) for (j = 0; j < 300; ++j)
               printf "5\t2\t1\t%.3f\t0.15\t%.3f\t100\t15\n", i * 0.02, j * 0.02 }' >"$run/batch/sweep.tsv"
LC_ALL=C "$cli" batch <"$run/batch/sweep.tsv" >"$run/single/answers.tsv" || fail "one run of the sweep"
run_recipe batch "$run/batch" || fail "the batch recipe: exit $?; $(tail -5 "$run/recipes.log")"
cmp "$run/single/answers.tsv" "$run/batch/answers.tsv" || fail "the batch recipe's answers differ from one run's"

# The parts brought back by --return: part 3 killed, so the merge fails and
# leaves nothing, then the same command again makes only part 3.
run_recipe parts "$run/return"
status=$?
[[ $status == 1 ]] || fail "the parts recipe with part 3 killed: exit $status, not 1 (one job failed)"
[[ $(log_fields "$run/return/parts.log" 3 | cut -f2,3) != $'0\t0' ]] ||
  fail "part 3 was not killed: $(cat "$run/return/parts.log")"
run_recipe merge "$run/return"
status=$?
[[ $status == 2 ]] || fail "the merge without part 3: exit $status, not 2 (bad input)"
for name in map.png map.tsv legend.tsv; do
  [[ ! -e $run/return/$name ]] || fail "the merge that failed left $name"
done
run_recipe parts "$run/return" || fail "the parts recipe's rerun: exit $?; $(tail -5 "$run/recipes.log")"
[[ $(log_fields "$run/return/parts.log" 3 | wc -l) == 2 &&
  $(awk 'END { print NR }' "$run/return/parts.log") == $((parts + 2)) ]] ||
  fail "the rerun ran more than part 3: $(cat "$run/return/parts.log")"
check_hosts "$run/return/parts.log" "the parts recipe"
run_recipe merge "$run/return" || fail "the merge: exit $?; $(tail -5 "$run/recipes.log")"
check_outputs "$run/return" "parts brought back by --return"
[[ -z $(find "$remote_home" -name 'part*') ]] || fail "--cleanup left parts on the remote side"

# The same on a shared filesystem, which this machine and its own sshd are.
run_recipe shared "$run/shared" || fail "the shared-filesystem recipe: exit $?; $(tail -5 "$run/recipes.log")"
check_hosts "$run/shared/parts.log" "the shared-filesystem recipe"
run_recipe merge "$run/shared" || fail "the merge: exit $?; $(tail -5 "$run/recipes.log")"
check_outputs "$run/shared" "parts on a shared filesystem"

# The job array's script, run for each index as the scheduler would.
echo "${recipes[slurm]}" >"$run/slurm/parts.sbatch"
for ((k = 1; k <= parts; ++k)); do
  (cd "$run/slurm" && env PATH="$bin:$PATH" LC_ALL="$locale" SLURM_ARRAY_TASK_ID=$k bash parts.sbatch) ||
    fail "the job array's task $k: exit $?"
done
run_recipe merge "$run/slurm" || fail "the merge: exit $?; $(tail -5 "$run/recipes.log")"
check_outputs "$run/slurm" "parts of a job array"

echo "the README's recipes give the bytes of one run"
