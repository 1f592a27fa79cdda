#!/usr/bin/env bash
# Installs what is missing, builds Quill into build/ and starts the test bench.
# Without a display it runs the program under Xvfb for a few seconds, saves a
# screenshot of its window and says where.
set -euo pipefail

SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$SCRIPTS/lib/build.sh"

"$SCRIPTS/setup.sh"
quill_build "$QUILL_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

PROGRAM=$QUILL_ROOT/build/bin/project1
if [ -n "${DISPLAY:-}" ]; then
    exec "$PROGRAM"
fi

source "$SCRIPTS/lib/xsession.sh"
trap xsession_stop EXIT
xsession_start

SCREENSHOT=$QUILL_ROOT/build/screenshot.png
QT_QPA_PLATFORM=xcb "$PROGRAM" &
program_pid=$!
xsession_track "$program_pid"

if ! window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n1) ||
    [ -z "$window" ]; then
    echo "run: the program showed no window within 20 s" >&2
    exit 1
fi
# Let it finish painting and take its English caption.
sleep 3
if process_gone "$program_pid"; then
    echo "run: the program ended on its own before the screenshot" >&2
    exit 1
fi
import -window "$window" "$SCREENSHOT"
echo "run: no display, so the program ran under Xvfb; screenshot of its window: $SCREENSHOT"
