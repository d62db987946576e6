#!/usr/bin/env bash
# Runs the built standalone program on an X server of its own with a window manager
# and HOME in a fresh folder. Checks its window (title, 64 x 64 icon for the
# window manager), that a window-manager close ends it at once, and the settings
# file that this close leaves: window position kept, the plug-in state that the
# close wrote removed again.
set -u
program="$1"
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
own_display="$(cd "$(dirname "$0")/../.." && pwd)/tools/with-own-display.sh"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

env -u XDG_CONFIG_HOME HOME="$home" "$own_display" bash -c '
    program="$1"
    "$program" > /dev/null 2>&1 &
    pid=$!
    fail() { echo "$1"; kill -9 "$pid" 2>/dev/null; exit 1; }

    # The window carries WM_NAME but no _NET_WM_NAME: wmctrl cannot find it by
    # title, xdotool can.
    window=
    for _ in $(seq 1 150); do
        window=$(xdotool search --onlyvisible --name "^VORTALUNE\$" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    [ -n "$window" ] || fail "the window never appeared"

    title=$(xprop -id "$window" WM_NAME)
    [ "$title" = "WM_NAME(UTF8_STRING) = \"VORTALUNE\"" ] || fail "wrong title: $title"
    echo "window $window titled VORTALUNE"

    # Without an icon of its own the window manager may put its default one here;
    # the program hands its own over again in its first seconds.
    icon=
    for _ in $(seq 1 40); do
        icon=$(xprop -id "$window" _NET_WM_ICON | head -n 1)
        case "$icon" in *"Icon (64 x 64)"*) break ;; esac
        sleep 0.1
    done
    case "$icon" in
        *"Icon (64 x 64)"*) echo "64 x 64 icon" ;;
        *) fail "no 64 x 64 icon: $icon" ;;
    esac

    # Asked once: the window is managed (visible, with the icon the program
    # handed over), and the close reaches the program however busy it is.
    wmctrl -i -c "$window"
    for _ in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "a window-manager close did not end it"
    wait "$pid"
    status=$?
    echo "closed by the window manager, exit status $status"
    [ "$status" -eq 0 ]
' _ "$program" || exit 1

settings="$home/.config/VORTALUNE/VORTALUNE.settings"
[ -f "$settings" ] || { echo "no settings file at ~/.config/VORTALUNE/VORTALUNE.settings"; ls -aR "$home"; exit 1; }
for key in windowX windowY; do
    grep -q "name=\"$key\"" "$settings" || { echo "the settings lack $key"; cat "$settings"; exit 1; }
done
if grep -q "name=\"filterState\"" "$settings"; then
    echo "the settings keep the plug-in state"; exit 1
fi
echo "settings keep the window position and no plug-in state"
