#!/usr/bin/env bash
# Makes the screenshots the metainfo shows, from the real programs of a build
# under an X server of their own: the title and a game in play through the
# game's KK_SHOT hook, the block editor with a shipped set open through
# xdotool and ImageMagick's import. Writes them, scaled down to 16:9 pictures
# a software centre shows well, beside this script.
#
# Usage: desktop/screenshots/make.sh [build folder]   (default: build)
# Run by the build's `screenshots` target; needs Xvfb, xdotool and ImageMagick.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kk_screenshots.XXXXXX")
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

"$here/../../tests/xvfb_server.sh" 3 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
export DISPLAY=:$(head -n1 "$work/display")
unset WAYLAND_DISPLAY

# A portable copy of the build's program folder, the window 1024 x 576 (16:9)
# and no sound; a 32-bit field at an offset of the configuration record.
folder=$work/folder
mkdir -p "$folder"
cp -r "$build/bin/"{kostkarka,blockedit,dane,Klocki,Kostkarka.kfg} "$folder/"
rm -f "$folder/Klocki/"*.rek
put() { # <offset> <value>
    printf '%08x' "$2" | sed 's/\(..\)\(..\)\(..\)\(..\)/\\x\4\\x\3\\x\2\\x\1/' |
        xargs -0 printf '%b' | dd of="$folder/Kostkarka.kfg" bs=1 seek="$1" conv=notrunc status=none
}
put 0 1024
put 4 576
printf '\x00' | dd of="$folder/Kostkarka.kfg" bs=1 seek=16 conv=notrunc status=none # window
printf '\x00' | dd of="$folder/Kostkarka.kfg" bs=1 seek=18 conv=notrunc status=none # no sound

shrink() { # <picture> <name>: 16:9, small enough to keep in the repository
    convert "$1" -resize 800x450 -background '#3b4252' -gravity center -extent 800x450 -strip \
        -define png:compression-level=9 "$here/$2.png"
}

# The title, once its letters have flown in.
KK_SEED=7 KK_SHOT="900:$work/title.png" KK_QUIT_AFTER_TICKS=901 "$folder/kostkarka"
shrink "$work/title.png" title

# A game in play: a well with some filling, blocks moved, turned and dropped.
put 94 3 # optWellFilling
{
    echo "30: 28"
    echo "31:"
    t=90
    for key in 203 16 57 205 205 18 57 200 17 57 208 203 57 16 205; do
        echo "$t: $key"
        echo "$((t + 4)):"
        t=$((t + (key == 57 ? 70 : 12)))
    done
} >"$work/play.script"
KK_SEED=11 KK_SCRIPT="$work/play.script" KK_SHOT="$((t + 20)):$work/play.png" \
    KK_QUIT_AFTER_TICKS=$((t + 21)) "$folder/kostkarka"
shrink "$work/play.png" game

# The editor with a shipped set open through its own Open dialog.
QT_QPA_PLATFORM=xcb "$folder/blockedit" &
editor=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$editor" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || {
    echo "the editor's window did not appear" >&2
    exit 1
}
xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+o
sleep 1
xdotool type --delay 20 "Klocki/Tetracubes.zkloc"
xdotool key Return
sleep 1
# A block of the strip into the editor's views: the sixth thumbnail.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH * 67 / 100)) $((HEIGHT * 87 / 100)) click 1
sleep 1
import -window "$window" "$work/editor.png"
kill "$editor"
wait "$editor" 2>/dev/null || true
# The window on a plain background of 16:9 around it.
read -r w h <<<"$(identify -format '%w %h' "$work/editor.png")"
wide_w=$((w > h * 16 / 9 ? w : h * 16 / 9))
wide_h=$((wide_w * 9 / 16))
convert "$work/editor.png" -background '#3b4252' -gravity center -extent "${wide_w}x$wide_h" \
    "$work/editor-wide.png"
shrink "$work/editor-wide.png" editor
ls -l "$here"/*.png
