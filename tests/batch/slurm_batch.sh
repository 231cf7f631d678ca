#!/usr/bin/env bash
# The Slurm array job of scripts/slurm on a single-node Slurm started here:
# munged, slurmctld and slurmd with their own key, configuration, state and
# logs in a temporary folder, on localhost. Three generated clips, one task
# each; every clip's results must follow the drawn path. Everything started is
# stopped at the end. Exits 77 (skipped) only when the daemons cannot start.
#   slurm_batch.sh ZELKOVA BATCH_CLIPS ARRAY_SCRIPT
set -euo pipefail
zelkova="$(realpath "$1")" clips_tool="$(realpath "$2")" array_script="$(realpath "$3")"
skip() { echo "SKIPPED: $*" >&2; exit 77; }
for c in munged mungekey slurmctld slurmd sbatch squeue scontrol; do
  command -v "$c" >/dev/null || skip "$c is not installed (Debian packages munge and slurm-wlm)"
done

dir="$(mktemp -d /tmp/zv-slurm.XXXXXX)"
chmod 755 "$dir"  # munged's socket must be reachable through its folder
export SLURM_CONF="$dir/slurm.conf"
stop_all() {
  scontrol shutdown >/dev/null 2>&1 || true
  for pidfile in "$dir/slurmd.pid" "$dir/slurmctld.pid" "$dir/munged.pid"; do
    [ -s "$pidfile" ] || continue
    pid="$(cat "$pidfile")"
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; kill "$pid" 2>/dev/null || true; sleep 0.1; done
  done
  rm -rf "$dir"
}
trap stop_all EXIT

mungekey -c -k "$dir/munge.key"
munged -f --socket="$dir/munge.socket" --key-file="$dir/munge.key" --log-file="$dir/munged.log" \
  --pid-file="$dir/munged.pid" --seed-file="$dir/munged.seed" ||
  skip "munged cannot start: $(tail -3 "$dir/munged.log" 2>/dev/null)"

# Two ports that nothing listens on.
port=$((20000 + RANDOM % 20000))
mkdir -p "$dir/state" "$dir/spool"
node="$(slurmd -C | head -1)"
cat >"$SLURM_CONF" <<CONF
ClusterName=zvtest
SlurmctldHost=$(hostname)(127.0.0.1)
SlurmUser=$(id -un)
SlurmdUser=root
SlurmctldPort=$port
SlurmdPort=$((port + 1))
AuthType=auth/munge
AuthInfo=socket=$dir/munge.socket
CredType=cred/munge
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
ReturnToService=2
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
$node NodeAddr=127.0.0.1 State=UNKNOWN
PartitionName=test Nodes=ALL Default=YES MaxTime=INFINITE State=UP
CONF
slurmctld -c || skip "slurmctld cannot start: $(tail -3 "$dir/slurmctld.log" 2>/dev/null)"
slurmd || skip "slurmd cannot start (it needs root): $(tail -3 "$dir/slurmd.log" 2>/dev/null)"
for _ in $(seq 100); do
  sinfo -h -o %t 2>/dev/null | grep -qx idle && break
  sleep 0.2
done
sinfo -h -o %t | grep -qx idle || skip "the Slurm node did not come up: $(tail -3 "$dir/slurmd.log")"

work="$dir/work"
"$clips_tool" make "$work" 3
cd "$work"
unset DISPLAY
job="$(ZELKOVA="$zelkova" sbatch --parsable --export=ALL --array=0-2 --chdir="$work" \
  "$array_script" plan.toml clips out)"
echo "submitted array job $job"
for _ in $(seq 600); do
  [ -z "$(squeue -h -j "$job" 2>/dev/null)" ] && break
  sleep 0.5
done
[ -z "$(squeue -h -j "$job")" ] || { echo "the array job did not end in 5 minutes" >&2; exit 1; }
cat "$work"/zelkova-*.log
scontrol show job "$job" | grep -E "ArrayTaskId|ExitCode"
if scontrol show job "$job" | grep -q "ExitCode=[1-9]"; then
  echo "a task failed" >&2
  exit 1
fi
"$clips_tool" check "$work" 3
