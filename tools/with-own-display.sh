#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, with openbox as its window
# manager), so that tests running side by side never share a screen, a pointer
# or a keyboard focus.
# Usage: tools/with-own-display.sh [--screen WIDTHxHEIGHT] command [args...]
set -uo pipefail

screen="1600x1440"
if [ "${1:-}" = "--screen" ]; then
    screen="$2"
    shift 2
fi

here="$(cd "$(dirname "$0")" && pwd)"
display_file=$(mktemp)
server_log=$(mktemp)
trap 'rm -f "$display_file" "$server_log"' EXIT

# Xvfb chooses a free display itself and reports it: no race between parallel runs.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$display_file" >"$server_log" 2>&1 &
server_pid=$!

for _ in $(seq 1 200); do
    [ -s "$display_file" ] && break
    sleep 0.02
done

if [ ! -s "$display_file" ]; then
    echo "with-own-display: Xvfb did not start" >&2
    cat "$server_log" >&2
    kill "$server_pid" 2>/dev/null
    exit 2
fi

export DISPLAY=":$(head -n 1 "$display_file")"
"$here/with-window-manager.sh" "$@"
status=$?

if ! kill -0 "$server_pid" 2>/dev/null || [ "$status" -eq 2 ]; then
    echo "with-own-display: display $DISPLAY (Xvfb $server_pid $(kill -0 "$server_pid" 2>/dev/null && echo running || echo gone)):" >&2
    cat "$server_log" >&2
fi

kill "$server_pid" 2>/dev/null
wait "$server_pid" 2>/dev/null
exit $status
