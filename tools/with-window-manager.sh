#!/usr/bin/env bash
# Runs a command under the current X server with a window manager (openbox)
# started first: top-level JUCE windows need one to get their frames and atoms.
# Usage: tools/with-window-manager.sh command [args...]
set -uo pipefail

if [ -z "${DISPLAY:-}" ]; then
    echo "with-window-manager: no DISPLAY" >&2
    exit 2
fi

wm_log=$(mktemp)
wm_pid=
trap 'rm -f "$wm_log"' EXIT

# The window manager has claimed the screen and published what it supports (a
# JUCE window made before that dies of BadAtom).
wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" \
        && xprop -root _NET_SUPPORTED 2>/dev/null | grep -q "_NET_FRAME_EXTENTS"
}

# A loaded machine may take a while; an openbox that gave up is started again.
ready=0
for attempt in 1 2 3; do
    openbox --sm-disable >>"$wm_log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 1 400); do
        if wm_ready; then ready=1; break; fi
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.05
    done
    [ "$ready" -eq 1 ] && break
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
done

if [ "$ready" -ne 1 ]; then
    echo "with-window-manager: openbox did not start:" >&2
    cat "$wm_log" >&2
    exit 2
fi

"$@"
status=$?

kill "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null
exit $status
