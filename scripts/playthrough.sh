#!/usr/bin/env bash
# Plays one whole match by hand-like input (by hand, not in CI): on a private Xvfb (1280x720) the game
# starts from BUILD_DIR/run with a temporary HOME; from the main menu: Start, keyboard A joins (U),
# keyboard B joins (Num 8), D LEVEL times, U confirms the level, U starts. Both players move, turn,
# fire and raise shields for SECONDS (default 20), then Home (debug: the leader wins at once) ends
# the match; fire shows the game-over menu, Down twice and Enter choose Main Menu. The tutorial,
# which never ends by itself, is left through the pause menu's Restart and the set-up screen.
# A screenshot of each step is kept as OUT_DIR/NN-name.png.
# usage: scripts/playthrough.sh BUILD_DIR OUT_DIR LEVEL [SECONDS]
set -u
build=$(cd "${1:?build dir}" && pwd); out=$(mkdir -p "${2:?out dir}" && cd "$2" && pwd); level=${3:?level}; secs=${4:-20}
exe="$build/game/Brantovel"; [ -x "$exe" ] || { echo "no $exe"; exit 2; }
for n in $(seq 201 249); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break; done
Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!; export DISPLAY=":$n"; sleep 1
home=$(mktemp -d); mkdir -p "$home/Documents/Harlowen/Ostravel"
printf '%s\n' '<?xml version="1.0" standalone="no" ?><posX value="0" /><posY value="0" /><screenWidth value="1280" /><screenHeight value="720" /><bufferWidth value="1280" /><bufferHeight value="720" /><sfx value="1" /><music value="1" /><muted value="1" /><fullscreen value="0" /><vsync value="0" />' > "$home/Documents/Harlowen/Ostravel/Config.xml"
frame=$out/.frame.png
( cd "$build/run" && HOME="$home" SDL_AUDIODRIVER=dummy OSTRAVEL_SCREENSHOT="$frame" OSTRAVEL_SCREENSHOT_EVERY_FRAME=1 exec "$exe" ) >"$out/game.log" 2>&1 & gpid=$!
shot=0; keep() { sleep 1; [ -f "$frame" ] && cp "$frame" "$out/$(printf %02d $shot)-$1.png"; shot=$((shot + 1)); }
# Keys are held for a second: on a loaded machine a frame (with its screenshot) can take most of one.
press() { xdotool keydown "$1"; sleep "${HOLD:-1}"; xdotool keyup "$1"; sleep "${HOLD:-1}"; }
for _ in $(seq 100); do w=$(xdotool search --name '^Ostravel$' 2>/dev/null | head -n 1); [ -n "$w" ] && break; sleep 0.1; done
[ -n "${w:-}" ] && xdotool windowfocus "$w" 2>/dev/null
sleep 9; keep main-menu
press Return; sleep 2; keep setup
press u; press KP_8; keep joined
for _ in $(seq "$level"); do press d; done; keep level-chosen
press u; keep level-confirmed
press u; sleep 1; keep loading
sleep 6; keep countdown
A=(w a s d h k u u u space j i w d); B=(Up Down Left Right KP_4 KP_6 KP_8 KP_8 KP_8 KP_0 KP_5 KP_9 Up Left)
RANDOM=11; end=$((SECONDS + secs)); next=$((SECONDS + 5))
while [ $SECONDS -lt $end ] && kill -0 $gpid 2>/dev/null; do
  ka=${A[RANDOM % ${#A[@]}]}; kb=${B[RANDOM % ${#B[@]}]}
  xdotool keydown "$ka" "$kb"; sleep "0.$((RANDOM % 7 + 2))"; xdotool keyup "$ka" "$kb"; sleep 0.1
  [ $SECONDS -ge $next ] && { keep play; next=$((SECONDS + 5)); }
done
if [ "$level" -eq 0 ]; then
  # The tutorial never ends by itself: the pause menu's Restart goes to the set-up screen, whose back
  # input (block: J) with nobody joined goes to the main menu.
  press Escape; keep pause-menu
  for _ in 1 2 3 4; do press Down; done; press Return; keep restart-page
  press Return; sleep 3; keep setup-again
  press j; sleep 3; keep back-at-main-menu
else
  press Home; sleep 3; keep victory
  sleep 8; keep game-over
  press u; keep game-over-menu
  press Down; press Down; keep main-menu-chosen
  press Return; sleep 4; keep back-at-main-menu
fi
alive=yes; kill -0 $gpid 2>/dev/null || alive=no
kill -TERM $gpid 2>/dev/null; for _ in $(seq 100); do kill -0 $gpid 2>/dev/null || break; sleep 0.1; done
kill -0 $gpid 2>/dev/null && { kill -KILL $gpid; status=hung; } || { wait $gpid; status=$?; }
kill $xpid 2>/dev/null; wait $xpid 2>/dev/null; rm -f "$frame"; rm -rf "$home"
/work/shared/tools/png-opaque "$out"/[0-9]*.png 2>/dev/null
echo "playthrough: level $level, $shot screenshots in $out; game alive to the end: $alive; exit status $status"
