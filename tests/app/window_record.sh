#!/bin/sh
# A short session in a real window, played with synthetic keys and clicks, recorded; the
# recording replayed headless must give the same scene and event lines at the same times.
# window_record.sh BINARY WORK
set -eu
binary=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
export HOME="$work" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
echo '{"coin_collect": 320}' >"$work/prefs.json"
xvfb-run -a -s "-screen 0 1280x720x24" sh -c '
    "$0" --offline --window 1280x720 --prefs "$1/prefs.json" --analytics "$1/a" --trace "$1/window.txt" \
         --record "$1/run.txt" --max-seconds 9 & game=$!
    sleep 4.5; xdotool mousemove 640 360 click 1
    sleep 1; xdotool key Return
    sleep 1; xdotool key Escape
    sleep 0.5; xdotool mousemove 200 600 click 1
    wait $game' "$binary" "$work"
"$binary" --headless --offline --analytics "$work/b" --trace "$work/replay.txt" --script "$work/run.txt"
grep -E '^[0-9.]+ (scene|event|set|play) ' "$work/window.txt" >"$work/window-lines.txt"
grep -E '^[0-9.]+ (scene|event|set|play) ' "$work/replay.txt" >"$work/replay-lines.txt"
[ -s "$work/window-lines.txt" ] || { echo "the window traced nothing"; exit 1; }
grep -q ' frame$' "$work/run.txt" || { echo "the recording lists no frames"; exit 1; }
grep -qE ' (press|click|jump|stick|focus) ' "$work/run.txt" || { echo "no input reached the recording"; exit 1; }
diff -u "$work/window-lines.txt" "$work/replay-lines.txt"
