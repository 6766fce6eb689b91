#!/usr/bin/env bash
# Runs the README's recipes for sweeps larger than one machine as they are
# written there, over GNU parallel across this machine (":") and an ssh
# server of the test's own on 127.0.0.1, and checks that they give the bytes
# of one run.
#
#   ssh_recipe_test.sh CLI README
#
# The first run of part 3 is killed, and the server goes down once it has
# made its first part, as machines do; the recipe's rerun, the server back,
# must make what is missing.  Two maps made at once must not mix their
# parts.  The server gets a host key and a user key made for the run, and
# its own home folder; the user's own ~/.ssh is neither read nor written
# (ssh -F /dev/null, -i, its own known hosts).  Exit 77, skipped, where
# sshd, ssh or parallel is missing or the server cannot start or let this
# user in.
set -uo pipefail
cli=$(realpath "$1") readme=$(realpath "$2")
machines=2/127.0.0.1,2/:
size=120x80

run=$(mktemp -d /tmp/newton3-recipe-XXXXXX) || { echo "FAILED: no temporary folder" >&2; exit 1; }
sshd_pid=
stop() {
  [[ -n $sshd_pid ]] && kill "$sshd_pid" 2>/dev/null && wait "$sshd_pid" 2>/dev/null
  rm -rf "$run"
}
trap stop EXIT
# Ended from outside (ctest's time limit), it still stops its daemons.
trap 'exit 1' TERM INT HUP
# shellcheck source=tests/recipe/recipe_lib.sh
source "$(dirname "$0")/recipe_lib.sh"

for tool in /usr/sbin/sshd ssh ssh-keygen parallel; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done

# --- the server --------------------------------------------------------------

keys=$run/keys remote_home=$run/remote-home
mkdir -p "$keys" "$remote_home" "$run/home"
ssh-keygen -q -t ed25519 -N '' -C newton3-recipe-host -f "$keys/host" || fail "ssh-keygen"
ssh-keygen -q -t ed25519 -N '' -C newton3-recipe-user -f "$keys/user" || fail "ssh-keygen"
cp "$keys/user.pub" "$keys/authorized_keys"

# sshd wants this folder, which its service makes at boot.
[[ -d /run/sshd || $(id -u) != 0 ]] || mkdir -m 0755 /run/sshd

# A free port: a few at random, until one is not taken.
for _ in 1 2 3 4 5 6 7 8; do
  port=$((20000 + RANDOM % 40000))
  # The remote side: its own home as the login folder, the program on its
  # path (behind the killing wrapper), and the test's locale; no login at
  # all while it is down.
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
ForceCommand [ ! -e '$run/server-down' ] || exit 255; cd '$remote_home' && export HOME='$remote_home' PATH='$bin':"\$PATH" LC_ALL='$locale' NEWTON3_RECIPE_SERVER=1 && eval "\$SSH_ORIGINAL_COMMAND"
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

# --- the recipes ---------------------------------------------------------------

# Runs recipe NAME in FOLDER, after the settings for MACHINES and SIZE (the
# test's own unless given), as the user's shell would on this machine: its
# exit code.
run_recipe() {
  local text
  text="$(settings "${3:-$machines}" "${4:-$size}")"$'\n'"$(recipe "$1")" || exit 1
  (cd "$2" && env -u PARALLEL -u PARALLEL_HOME HOME="$run/home" PATH="$bin:$PATH" LC_ALL="$locale" \
    PARALLEL_SSH="$keys/ssh" bash -c "$text" >>"$run/recipes.log" 2>&1)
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

mkdir -p "$run/batch" "$run/return" "$run/shared" "$run/slurm"
single_run "$size" "$run/single"

# The batch recipe: a sweep of three blocks of 1 MB, answered as one run does.
awk 'BEGIN { for (i = 0; i < 300; ++i) for (j = 0; j < 300; ++j)
               printf "5\t2\t1\t%.3f\t0.15\t%.3f\t100\t15\n", i * 0.02, j * 0.02 }' >"$run/batch/sweep.tsv"
LC_ALL=C "$cli" batch <"$run/batch/sweep.tsv" >"$run/single/answers.tsv" || fail "one run of the sweep"
run_recipe batch "$run/batch" || fail "the batch recipe: exit $?; $(tail -5 "$run/recipes.log")"
cmp "$run/single/answers.tsv" "$run/batch/answers.tsv" || fail "the batch recipe's answers differ from one run's"

# The parts brought back over ssh: part 3 killed and the server down after
# its first part, so that the merge fails and leaves nothing; then, the
# server back, the same command again makes only the parts that failed.
run_recipe parts "$run/return"
failed=$?
[[ $failed -ge 1 && $failed -le $parts ]] || fail "the parts recipe with part 3 killed: exit $failed, not a count of jobs failed"
[[ $(log_fields "$run/return/parts.log" 3 | cut -f2,3) != $'0\t0' ]] ||
  fail "part 3 did not fail: $(cat "$run/return/parts.log")"
[[ -e $run/server-dropped ]] || fail "no part was made on the server: $(cat "$run/return/parts.log")"
run_recipe merge "$run/return"
status=$?
[[ $status == 2 ]] || fail "the merge without part 3: exit $status, not 2 (bad input)"
for name in map.png map.tsv legend.tsv; do
  [[ ! -e $run/return/$name ]] || fail "the merge that failed left $name"
done
rm "$run/server-down"
# Until it is 0, as the README says; twice at most, as part 3 may die only
# now, if the server went down before it ran.
reruns=0
until run_recipe parts "$run/return"; do
  ((++reruns < 2)) || fail "the parts recipe's reruns fail: $(cat "$run/return/parts.log")"
done
# Every part made once, and none run again once made.
awk -F'\t' -v parts="$parts" '
  NR > 1 { if (made[$1]) again = again " " $1; if ($7 == 0 && $8 == 0) made[$1] = 1 }
  END {
    for (k = 1; k <= parts; ++k) if (!made[k]) missing = missing " " k
    if (again missing != "") { print "run again once made:" again "; never made:" missing; exit 1 }
  }' "$run/return/parts.log" >"$run/log-check" || fail "the reruns: $(cat "$run/log-check" "$run/return/parts.log")"
check_hosts "$run/return/parts.log" "the parts recipe"
run_recipe merge "$run/return" || fail "the merge: exit $?; $(tail -5 "$run/recipes.log")"
check_outputs "$run/return" "$run/single" "parts brought back over ssh"
[[ -z $(find "$remote_home" -name 'part*') ]] || fail "parts were left on the server: $(ls -R "$remote_home")"

# Two maps made at once, in folders of their own, on the server alone: each
# must get its own parts.
single_run 96x64 "$run/single-other"
mkdir -p "$run/one" "$run/other"
run_recipe parts "$run/one" 4/127.0.0.1 &
one=$!
run_recipe parts "$run/other" 4/127.0.0.1 96x64 || fail "the parts recipe of a second map at once: exit $?"
wait "$one" || fail "the parts recipe of a map beside another: exit $?"
for folder in one other; do
  run_recipe merge "$run/$folder" || fail "the merge of two maps made at once: exit $?; $(tail -5 "$run/recipes.log")"
done
check_outputs "$run/one" "$run/single" "a map made beside another"
check_outputs "$run/other" "$run/single-other" "a second map made at once"

# The same on a shared filesystem, which this machine and its own sshd are.
run_recipe shared "$run/shared" || fail "the shared-filesystem recipe: exit $?; $(tail -5 "$run/recipes.log")"
check_hosts "$run/shared/parts.log" "the shared-filesystem recipe"
run_recipe merge "$run/shared" || fail "the merge: exit $?; $(tail -5 "$run/recipes.log")"
check_outputs "$run/shared" "$run/single" "parts on a shared filesystem"

# The job array's script, run for each index as the scheduler would.
recipe slurm >"$run/slurm/parts.sbatch"
for ((k = 1; k <= parts; ++k)); do
  # shellcheck disable=SC2154 # map comes from the settings
  (cd "$run/slurm" && eval "$(settings "$machines" "$size")" && PATH="$bin:$PATH" LC_ALL="$locale" \
    SLURM_ARRAY_TASK_ID=$k bash parts.sbatch "$parts" "${map[@]}") || fail "the job array's task $k: exit $?"
done
run_recipe merge "$run/slurm" || fail "the merge: exit $?; $(tail -5 "$run/recipes.log")"
check_outputs "$run/slurm" "$run/single" "parts of a job array"

echo "the README's recipes give the bytes of one run"
