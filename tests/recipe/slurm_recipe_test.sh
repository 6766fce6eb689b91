#!/usr/bin/env bash
# Runs the README's recipe for a map in parts on Slurm as it is written
# there, on a Slurm of the test's own (slurmctld and slurmd on 127.0.0.1,
# one node of this machine's processors, munge with a key made for the
# run, all in a temporary folder), and checks that its merge gives the bytes
# of one run.
#
#   slurm_recipe_test.sh CLI README
#
# The first run of part 3 is killed: the merge submitted with it must leave
# the queue, and the same commands given again must make part 3, and only
# it, and the merge.  Every wait has its limit, and the daemons are stopped
# however the test ends.  Exit 77, skipped, where Slurm or munge is missing,
# the test does not run as root (slurmd starts each task as its user, and
# the node's daemons run as root), or the daemons cannot start.
set -uo pipefail
cli=$(realpath "$1") readme=$(realpath "$2")
size=120x80

run=$(mktemp -d /tmp/newton3-slurm-XXXXXX) || { echo "FAILED: no temporary folder" >&2; exit 1; }
daemons=()
# A daemon gets SIGTERM, and SIGKILL if it is still there 10 s later.
stop_daemon() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
stop() {
  # The jobs first, while the controller is there to end them.
  [[ ${#daemons[@]} -lt 3 ]] || timeout 10 scancel --user="$(id -un)" 2>/dev/null
  local i
  for ((i = ${#daemons[@]} - 1; i >= 0; --i)); do stop_daemon "${daemons[i]}"; done
  rm -rf "$run"
}
trap stop EXIT
# Ended from outside (ctest's time limit), it still stops its daemons.
trap 'exit 1' TERM INT HUP
# shellcheck source=tests/recipe/recipe_lib.sh
source "$(dirname "$0")/recipe_lib.sh"

for tool in munged slurmctld slurmd sbatch squeue sinfo scancel; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
[[ $(id -u) == 0 ]] || skip "the node's daemons and their tasks need root"

# --- the cluster ---------------------------------------------------------------

# munged wants every folder above its socket open to all, and its key in one
# that is not.
chmod 0711 "$run"
mkdir -m 0700 "$run/munge" "$run/state" "$run/spool"
mkdir -m 0755 "$run/socket"
head -c 1024 /dev/urandom >"$run/munge/key" || fail "no munge key"
chmod 0400 "$run/munge/key"
munged --foreground --socket="$run/socket/munge" --key-file="$run/munge/key" --pid-file="$run/munge/pid" \
  --seed-file="$run/munge/seed" >"$run/munged.log" 2>&1 &
daemons+=($!)

# Two ports that nothing answers on, at random.
free_port() {
  local port
  for _ in $(seq 20); do
    port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return 0; }
  done
  return 1
}
controller_port=$(free_port) || skip "no free port on 127.0.0.1"
node_port=$(free_port) || skip "no free port on 127.0.0.1"
[[ $node_port != "$controller_port" ]] || skip "no second free port on 127.0.0.1"

# The node as slurmd finds this machine: its processors and memory.
node=$(slurmd -C 2>/dev/null | head -1)
cpus=$(grep -o 'CPUs=[0-9]*' <<<"$node") memory=$(grep -o 'RealMemory=[0-9]*' <<<"$node")
[[ -n $cpus && -n $memory ]] || skip "slurmd -C does not tell this machine's processors and memory: $node"

export SLURM_CONF=$run/slurm.conf
cat >"$SLURM_CONF" <<EOF
ClusterName=newton3test
SlurmctldHost=$(hostname -s)(127.0.0.1)
SlurmctldPort=$controller_port
SlurmdPort=$node_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$run/socket/munge
CredType=cred/munge
StateSaveLocation=$run/state
SlurmdSpoolDir=$run/spool
SlurmctldPidFile=$run/slurmctld.pid
SlurmdPidFile=$run/slurmd.pid
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core_Memory
ReturnToService=2
SchedulerParameters=sched_interval=1
NodeName=localhost NodeAddr=127.0.0.1 $cpus $memory State=UNKNOWN
PartitionName=test Nodes=localhost Default=YES MaxTime=INFINITE State=UP
EOF

for _ in $(seq 50); do
  [[ -S $run/socket/munge ]] && break
  sleep 0.1
done
[[ -S $run/socket/munge ]] || skip "munged cannot start: $(tr '\n' ' ' <"$run/munged.log")"
slurmctld -D -f "$SLURM_CONF" >"$run/slurmctld.log" 2>&1 &
daemons+=($!)
slurmd -D -N localhost -f "$SLURM_CONF" >"$run/slurmd.log" 2>&1 &
daemons+=($!)
state=
for _ in $(seq 60); do
  state=$(timeout 5 sinfo -h -n localhost -o %T 2>/dev/null)
  [[ $state == idle ]] && break
  sleep 0.5
done
[[ $state == idle ]] ||
  skip "the test's Slurm does not start (node: ${state:-none}): $(tail -n 5 "$run/slurmctld.log" "$run/slurmd.log" | tr '\n' ' ')"

# --- the recipe ----------------------------------------------------------------

# Gives the recipe's commands in the map's folder, as the user's shell would.
submit() {
  (cd "$run/map" && env PATH="$bin:$PATH" LC_ALL="$locale" \
    bash -c "$(settings : "$size")"$'\n'"$(recipe slurm-submit)" >>"$run/submit.log" 2>&1) ||
    fail "the recipe's commands: exit $?; $(tail -n 5 "$run/submit.log")"
}

# Waits until the queue is empty: at most two minutes.
wait_for_queue() {
  local queue
  for _ in $(seq 240); do
    queue=$(timeout 10 squeue -h -o '%i %j %T %r' 2>&1) && [[ -z $queue ]] && return
    sleep 0.5
  done
  fail "$1: still in the queue after two minutes: $queue"
}

single_run "$size" "$run/single"
mkdir "$run/map"
recipe slurm >"$run/map/parts.sbatch"

submit
wait_for_queue "the merge after part 3 failed"
[[ -e $run/part3-killed ]] || fail "part 3 was not killed"
[[ ! -e $run/map/part3.part ]] || fail "part 3 is there, though its task was killed"
for name in map.png map.tsv legend.tsv; do
  [[ ! -e $run/map/$name ]] || fail "the merge ran without part 3 and left $name"
done

submit
wait_for_queue "the parts' rerun and the merge"
check_outputs "$run/map" "$run/single" "parts of a Slurm job array"
tasks=$(find "$run/map" -name 'slurm-*_*.out' | wc -l)
[[ $tasks == $((parts + 1)) ]] || fail "$tasks tasks ran, not the $parts parts and part 3 again"

echo "the README's Slurm recipe gives the bytes of one run"
