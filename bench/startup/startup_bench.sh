#!/usr/bin/env bash
# Start-up time of the test bench: runs the program RUNS times under a private
# Xvfb with openbox, each time with QUILL_QUIT_AFTER_FIRST_PAINT=1, and prints
# min, median and max seconds from launch until the program has painted its
# window once and quit (so the figure includes its shut-down). One untimed
# warm-up run fills the font and file caches first.
#
# Usage: startup_bench.sh [PROGRAM] [RUNS]
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PROGRAM=${1:-$ROOT/build/bin/project1}
RUNS=${2:-5}
RUN_TIME_LIMIT=30

if [ ! -x "$PROGRAM" ]; then
    echo "startup_bench: no program at $PROGRAM; build the project1 target first" >&2
    exit 1
fi

source "$ROOT/scripts/lib/xsession.sh"
trap xsession_stop EXIT
xsession_start

# Prints the seconds one run took; fails when the program fails or hangs.
timed_run() {
    local started ended status=0
    started=$(date +%s%N)
    QT_QPA_PLATFORM=xcb QUILL_QUIT_AFTER_FIRST_PAINT=1 \
        timeout "$RUN_TIME_LIMIT" "$PROGRAM" >/dev/null 2>&1 </dev/null || status=$?
    ended=$(date +%s%N)
    if [ "$status" -ne 0 ]; then
        echo "startup_bench: the program exited with $status (124: still running after ${RUN_TIME_LIMIT} s)" >&2
        return 1
    fi
    echo "$(( (ended - started) / 1000000 ))"
}

timed_run >/dev/null
times_ms=()
for ((run = 0; run < RUNS; run++)); do
    times_ms+=("$(timed_run)")
done

mapfile -t sorted < <(printf '%s\n' "${times_ms[@]}" | sort -n)
seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }
count=${#sorted[@]}
if ((count % 2)); then
    median=${sorted[count / 2]}
else
    median=$(( (sorted[count / 2 - 1] + sorted[count / 2]) / 2 ))
fi

echo "Start-up to first painted window ($count runs, Xvfb + openbox):"
echo "| runs | min s | median s | max s |"
echo "|---|---|---|---|"
echo "| $count | $(seconds "${sorted[0]}") | $(seconds "$median") | $(seconds "${sorted[count - 1]}") |"
