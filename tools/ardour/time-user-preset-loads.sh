#!/usr/bin/env bash
# Times user-preset loads of the VST3 and the VST2 plug-in in Ardour 7 (user-preset-loads.lua
# beside this file says what is measured) and prints the figures. A manual measurement, not part
# of the tests. Needs Ardour 7 (`apt-get install ardour`), xvfb-run, and gdb for stacks of stalls.
#
# usage: tools/ardour/time-user-preset-loads.sh <plug-in build folder>
#   e.g. build/Vrex_artefacts/Release (holding VST3/Vrex.vst3 and VST/libVrex.so), or the build
#   folder above it. VREX_ARDOUR_LOADS sets the loads per format (default 25).
#
# Everything happens in a scratch folder, kept for inspection: a home of its own (so nothing of the
# user's Ardour or Vrex settings is read or changed), copies of the plug-ins (a rebuild meanwhile
# changes nothing under the run), the session, Ardour's output and the plug-in's log.
#
# How Ardour 7 finds the plug-ins: ardour7-lua refreshes its plug-in list from the cache only
# (~/.cache/ardour7/vst/*.v3i, *.v2i) and never scans, and Lua cannot ask for a scan; so the
# scanners Ardour's GUI runs (ardour-vst3-scanner, ardour-vst-scanner in /usr/lib/ardour7) index
# the copies first. VST3 bundles are looked for in ~/.vst3 (and VST3_PATH); Linux VSTs only along
# LXVST_PATH (its default does not hold ~/.lxvst), taken while ~/.config/ardour7/config names no
# path of its own.
#
# Any call that runs longer than 0.5 s gets a stack of all threads (gdb attaches, which needs
# ptrace permission: root, or kernel.yama.ptrace_scope=0); the time of such a call includes
# gdb's pause.
set -uo pipefail

ardourLibs=/usr/lib/ardour7
loads="${VREX_ARDOUR_LOADS:-25}"
stallMs=500
runLimitSeconds=600
scanLimitSeconds=120

artefacts="${1:?usage: $0 <plug-in build folder, e.g. build/Vrex_artefacts/Release>}"
[ -d "$artefacts/Vrex_artefacts/Release" ] && artefacts="$artefacts/Vrex_artefacts/Release"
vst3="$artefacts/VST3/Vrex.vst3"
vst2="$artefacts/VST/libVrex.so"
[ -d "$vst3" ] || { echo "no VST3 bundle at $vst3" >&2; exit 2; }
[ -f "$vst2" ] || { echo "no VST2 plug-in at $vst2" >&2; exit 2; }

for tool in ardour7-lua xvfb-run "$ardourLibs/ardour-vst3-scanner" "$ardourLibs/ardour-vst-scanner"; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install ardour xvfb" >&2; exit 2; }
done
command -v gdb >/dev/null || echo "gdb is missing: stalls are timed but get no stack"

script="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/user-preset-loads.lua"
scratch="$(mktemp -d /tmp/vrex-ardour-preset-loads.XXXXXX)"
home="$scratch/home"
mkdir -p "$home/.vst3" "$home/.lxvst"
cp -a "$vst3" "$home/.vst3/"
cp -a "$vst2" "$home/.lxvst/"
echo "Scratch folder: $scratch"
sha256sum "$home/.vst3/Vrex.vst3/Contents/x86_64-linux/Vrex.so" "$home/.lxvst/libVrex.so"

# Only the scratch home: no XDG folder of the caller's may take Ardour's or the plug-in's files.
inScratchHome=(env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME
               -u VST3_PATH -u LXVST_PATH -u LXVST_PLUGINS HOME="$home")

scan() {
    "${inScratchHome[@]}" LD_LIBRARY_PATH="$ardourLibs" timeout "$scanLimitSeconds" \
        xvfb-run -a "$ardourLibs/$1" -f -q "$2" >>"$scratch/scan.log" 2>&1 \
        || { echo "$1 could not index $2 (see $scratch/scan.log)" >&2; exit 1; }
}
scan ardour-vst3-scanner "$home/.vst3/Vrex.vst3"
scan ardour-vst-scanner "$home/.lxvst/libVrex.so"

phaseFile="$scratch/phase"
"${inScratchHome[@]}" LXVST_PATH="$home/.lxvst" VREX_ARDOUR_SESSION="$scratch/session" \
    VREX_ARDOUR_LOADS="$loads" VREX_ARDOUR_PHASE_FILE="$phaseFile" \
    timeout "$runLimitSeconds" xvfb-run -a ardour7-lua "$script" >"$scratch/ardour.log" 2>&1 &
run=$!

# Takes one stack of each call that runs longer than stallMs; the script names the call that
# runs, and its process, in the phase file, and rewrites the file at every call.
msNow() { date +%s%3N; }
msOfPhase() { date -r "$phaseFile" +%s%3N; }
stacks=0
stacked=""
while kill -0 "$run" 2>/dev/null; do
    sleep 0.02
    read -r pid phase 2>/dev/null <"$phaseFile" || continue
    [ "$phase" = idle ] || [ "$pid $phase" = "$stacked" ] && continue
    age=$(( $(msNow) - $(msOfPhase) ))
    [ "$age" -gt "$stallMs" ] && kill -0 "$pid" 2>/dev/null || continue
    stacked="$pid $phase"
    command -v gdb >/dev/null || continue
    stacks=$((stacks + 1))
    echo "== stack taken $age ms into \"$phase\"" >"$scratch/stall-$stacks.txt"
    timeout 120 gdb -p "$pid" -batch -ex 'thread apply all bt 30' >>"$scratch/stall-$stacks.txt" 2>&1
done
wait "$run"
status=$?

echo
grep -E '^(RESULT|STALL|VST3:|VST2:|close session|Error|\[ERROR\])' "$scratch/ardour.log"
read -r _ lastPhase 2>/dev/null <"$phaseFile" && [ "$lastPhase" = "process exit" ] \
    && echo "process exit after the close (xvfb-run's teardown included): $(( $(msNow) - $(msOfPhase) )) ms"
for stack in "$scratch"/stall-*.txt; do
    [ -e "$stack" ] || continue
    if grep -q '^Thread ' "$stack"; then
        echo "stack of a stall: $stack ($(head -n 1 "$stack"))"
    else
        echo "no stack of a stall: the call ended before gdb attached ($(head -n 1 "$stack"))"
    fi
done

pluginLog="$home/.local/share/Halvorn/Vrex/Logs/Vrex.log"
if [ -f "$pluginLog" ]; then
    echo "plug-in log: $pluginLog"
    grep -iE "\\blate\\b|host's thread|did not take the call up|\\[(WARN|ERROR)" "$pluginLog" \
        || echo "  no line of a late call, of a call on the host's thread, of a call not taken up, nor any warning"
else
    echo "no plug-in log at $pluginLog"
fi

[ "$status" -eq 0 ] || { echo "Ardour's run ended with status $status (see $scratch/ardour.log)" >&2; exit 1; }
[ "$(grep -c '^RESULT' "$scratch/ardour.log")" -eq 2 ] || { echo "figures missing (see $scratch/ardour.log)" >&2; exit 1; }
