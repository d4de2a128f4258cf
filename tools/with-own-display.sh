#!/usr/bin/env bash
# Runs a program on a virtual X display of its own and stops the display when the program ends,
# so that tests which open windows and move the pointer run side by side without seeing each
# other. The X server picks a free display number itself (-displayfd), so parallel starts never
# race for one.
# usage: [VREX_SCREEN=WIDTHxHEIGHT] tools/with-own-display.sh program [args...]
set -uo pipefail

screen="${VREX_SCREEN:-1920x1080}"

displayNumber="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$displayNumber" 2>/dev/null &
server=$!

stopServer() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -f "$displayNumber"
}
trap stopServer EXIT
trap 'exit 143' INT TERM

# The server writes its display number once it accepts connections.
for _ in $(seq 1000); do
    [ -s "$displayNumber" ] && break
    kill -0 "$server" 2>/dev/null || { echo "with-own-display: Xvfb did not start" >&2; exit 1; }
    sleep 0.01
done
[ -s "$displayNumber" ] || { echo "with-own-display: Xvfb did not start in time" >&2; exit 1; }

# A stop request (ctest's timeout, Ctrl-C) reaches the program too.
DISPLAY=":$(head -n 1 "$displayNumber")" "$@" &
program=$!
trap 'kill -TERM "$program" 2>/dev/null; wait "$program"; exit 143' INT TERM
wait "$program"
status=$?
stopServer
trap - EXIT INT TERM

# A program killed by a signal ends this script by the same signal, so the caller reads the
# signal itself rather than the shell's 128 + N.
if [ "$status" -gt 128 ] && [ "$status" -lt $((128 + 65)) ]; then
    kill -s "$((status - 128))" $$
fi
exit "$status"
