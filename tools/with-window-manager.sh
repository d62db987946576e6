#!/usr/bin/env bash
# Runs a command under the current X server with a window manager (openbox)
# started first: top-level JUCE windows need one to get their frames and atoms.
# Usage: tools/with-window-manager.sh command [args...]
set -uo pipefail

if [ -z "${DISPLAY:-}" ]; then
    echo "with-window-manager: no DISPLAY" >&2
    exit 2
fi

openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!

# Wait until the window manager has claimed the screen.
for _ in $(seq 1 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        break
    fi
    sleep 0.05
done

"$@"
status=$?

kill "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null
exit $status
