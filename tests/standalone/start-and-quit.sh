#!/usr/bin/env bash
# Starts the standalone program under its own X server, waits for its window,
# asks it to quit (SIGINT, as a terminal's Ctrl+C does) and expects a clean exit.
set -u
program="$1"
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

HOME="$home" xvfb-run -a -s "-screen 0 1600x1400x24" bash -c '
    program="$1"
    "$program" > /dev/null 2>&1 &
    pid=$!
    shown=0
    for _ in $(seq 1 150); do
        if xwininfo -root -tree 2>/dev/null | grep -q "\"VORTALUNE\""; then shown=1; break; fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if [ "$shown" -ne 1 ]; then echo "the window never appeared"; kill -9 "$pid" 2>/dev/null; exit 1; fi
    echo "window shown"
    kill -INT "$pid"
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then echo "did not quit"; kill -9 "$pid"; exit 1; fi
    wait "$pid"
    status=$?
    echo "exit status $status"
    [ "$status" -eq 0 ]
' _ "$program"
