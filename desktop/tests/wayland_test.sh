#!/usr/bin/env bash
# wayland_test.sh <build folder>
#
# The real game on a Wayland desktop, with no X server anywhere: sway with its
# headless backend (no Xwayland), the game on SDL's Wayland driver over a copy
# of the build's program folder. The game's window must carry the app_id of its
# menu entry; keys typed through the compositor's virtual keyboard start a game
# and move the block; the game's own KK_SHOT frame shows the well, and its state
# says a game is in play.
#
# sway refuses to run as root: as root it runs as the unprivileged user nobody,
# and the game (root) connects to its socket.
set -euo pipefail
# In a sanitizer build: the GL driver keeps its allocations to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

build=$1
for tool in sway swaymsg wtype; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kk_wayland.XXXXXX")
chmod 755 "$work"
sway_pid=
game_pid=
typist=
cleanup() {
    [ -z "$typist" ] || kill "$typist" 2>/dev/null || true
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$sway_pid" ] || kill "$sway_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$work/sway.log" ] || tail -n 5 "$work/sway.log" >&2
    exit 1
}

# --- the compositor ---------------------------------------------------------
as_user=()
runtime=$work/runtime
mkdir -m 700 "$runtime"
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$runtime"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
printf 'output HEADLESS-1 resolution 1280x720\n' >"$work/sway.conf"
env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as_user[@]}" sway -c "$work/sway.conf" \
    >"$work/sway.log" 2>&1 &
sway_pid=$!
socket=
for _ in $(seq 100); do
    socket=$(cd "$runtime" && ls wayland-[0-9] 2>/dev/null | head -n1 || true)
    ipc=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n1 || true)
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    sleep 0.1
done
[ -n "$socket" ] && [ -n "$ipc" ] || fail "sway did not start"
on_desktop() { env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" "$@"; }
tree() { "${as_user[@]}" swaymsg -s "$ipc" -t get_tree; }

# --- the game -----------------------------------------------------------------
folder=$work/folder
mkdir "$folder"
cp -r "$build/bin/"{kostkarka,dane,Klocki,Kostkarka.kfg} "$folder/"
# In a window, without sound: there is no sound card to test with.
printf '\x00' | dd of="$folder/Kostkarka.kfg" bs=1 seek=16 conv=notrunc status=none
printf '\x00' | dd of="$folder/Kostkarka.kfg" bs=1 seek=18 conv=notrunc status=none
# Ticks are the game's clock: the keys come within the first seconds, the frame
# is taken a while after.
on_desktop SDL_VIDEODRIVER=wayland KK_SEED=3 KK_SHOT="400:$work/shot.png" \
    KK_STATE_OUT="$work/state.json" KK_FRAME_LOG="$work/frames" KK_QUIT_AFTER_TICKS=401 \
    KK_MESSAGE_BOX_LOG="$work/boxes" "$folder/kostkarka" >"$work/game.log" 2>&1 &
game_pid=$!
for _ in $(seq 100); do
    tree | grep -q '"app_id": "org.kostkarka.Kostkarka"' && break
    sleep 0.1
done
tree | grep -q '"app_id": "org.kostkarka.Kostkarka"' ||
    fail "no window with the app_id org.kostkarka.Kostkarka: $(tree | grep '"app_id"' || true)"
tree | grep -q '"shell": "xdg_shell"' || fail "the window is not a Wayland one"
# One virtual keyboard for the whole game: Enter on NEW GAME, then the block
# moved and dropped. Its keyboard stays until the game has ended, as a
# keyboard that goes away takes the focus with it (and the game pauses).
on_desktop wtype -s 1000 -k Return -s 1000 -k Left -k space -s 60000 &
typist=$!
wait "$game_pid" || fail "the game exited with $?: $(cat "$work/boxes" "$work/game.log" 2>/dev/null)"
game_pid=
kill "$typist" 2>/dev/null || true

grep -q '"screen":"play"' "$work/state.json" || fail "no game in play: $(head -c 200 "$work/state.json")"
grep -Eq ' keys [1-9]' "$work/frames" || fail "the game took no key: $(cat "$work/frames")"
[ -s "$work/shot.png" ] || fail "no KK_SHOT frame"
# The well's frame is a picture of the game, not an empty window: many colours.
colours=$(convert "$work/shot.png" -format '%k' info:)
[ "$colours" -gt 200 ] || fail "the frame has only $colours colours"
echo "the game runs natively under Wayland ($colours colours in its frame)"
