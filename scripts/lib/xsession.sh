# Sourced by the scripts that need a private X server: Xvfb with openbox as
# window manager (focus and activation need one) and a US keyboard layout.
# xsession_start exports DISPLAY and XDG_RUNTIME_DIR; xsession_stop ends every
# process it started, by pid, and removes its temporary files.

XSESSION_PIDS=()
XSESSION_DIR=

# wait_until SECONDS COMMAND...: polls COMMAND every 0.1 s until it succeeds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            return 1
        fi
        sleep 0.1
    done
}

# A process that has exited but is not yet reaped counts as gone.
process_gone() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
    [[ $state == Z* ]]
}

xsession_start() {
    XSESSION_DIR=$(mktemp -d -t quill-x.XXXXXX)
    chmod 700 "$XSESSION_DIR"
    # -displayfd lets the server pick a free display number and report it
    # once it accepts connections.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp \
        3>"$XSESSION_DIR/display" >"$XSESSION_DIR/xvfb.log" 2>&1 &
    XSESSION_PIDS+=($!)
    if ! wait_until 15 test -s "$XSESSION_DIR/display"; then
        echo "Xvfb did not start; its log:" >&2
        cat "$XSESSION_DIR/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$XSESSION_DIR/display")"
    export XDG_RUNTIME_DIR="$XSESSION_DIR/runtime"
    mkdir -m 700 "$XSESSION_DIR/runtime"

    openbox --sm-disable >"$XSESSION_DIR/openbox.log" 2>&1 &
    XSESSION_PIDS+=($!)
    if ! wait_until 15 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
        echo "openbox did not start; its log:" >&2
        cat "$XSESSION_DIR/openbox.log" >&2
        return 1
    fi
    setxkbmap us
}

# xsession_track PID: ends PID with the session.
xsession_track() {
    XSESSION_PIDS+=("$1")
}

xsession_stop() {
    local pid index
    for ((index = ${#XSESSION_PIDS[@]} - 1; index >= 0; index--)); do
        pid=${XSESSION_PIDS[index]}
        kill "$pid" 2>/dev/null || true
        if ! wait_until 5 process_gone "$pid"; then
            kill -9 "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    XSESSION_PIDS=()
    if [ -n "$XSESSION_DIR" ]; then
        rm -rf "$XSESSION_DIR"
        XSESSION_DIR=
    fi
}
