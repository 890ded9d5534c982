#!/bin/bash
# Installs a build into a temporary DESTDIR and checks what a player gets:
# the layout under the prefix; the per-user folder the installed game sets up
# on first start (data link, block sets, configuration) and keeps on the next
# (a changed configuration, a record file), written on close; a clear failure
# when that folder cannot be made; --version and --help of every installed
# program without a display; and an installed tree left byte for byte as it was.
#
# Usage: install_test.sh <build folder> <program>...
# Never touches the real HOME: every run gets HOME and XDG_DATA_HOME of its own.
set -euo pipefail

build=$1
shift
programs=("$@")
work_prefix=kk_install
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

# --- the layout -------------------------------------------------------------
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install: $(cat "$work/install.log")"
prefix=$work/root/usr
data=$prefix/share/kostkarka

for p in "${programs[@]}"; do
    [ -f "$prefix/bin/$p" ] && [ ! -L "$prefix/bin/$p" ] && [ -x "$prefix/bin/$p" ] ||
        fail "bin/$p is not an executable file"
done
[ -f "$data/dane/font.tga" ] || fail "share/kostkarka/dane has no font.tga"
[ -f "$data/Kostkarka.kfg" ] || fail "share/kostkarka has no Kostkarka.kfg"
mapfile -t shipped_sets < <(cd "$data/Klocki" && ls -- *.zkloc)
[ "${#shipped_sets[@]}" -gt 0 ] || fail "share/kostkarka/Klocki has no block sets"
[ -z "$(find "$work/root" -name '*.rek')" ] || fail "record files were installed"

snapshot() {
    (cd "$work/root" && find . -printf '%p %y %m %l\n' | sort &&
        find . -type f -print0 | sort -z | xargs -0 sha256sum)
}
snapshot >"$work/before"

# --- --version and --help, before any folder or window ----------------------
for p in "${programs[@]}"; do
    for option in --version --help; do
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/info" \
            XDG_DATA_HOME="$work/info" "$prefix/bin/$p" unknown "$option") ||
            fail "$p $option exited with $?"
        case "$option" in
        --version) [[ "$out" =~ ^$p\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$p --version printed: $out" ;;
        --help) [[ "$out" == "Usage: $p "* && "$out" == *XDG_DATA_HOME* ]] ||
            fail "$p --help printed: $out" ;;
        esac
    done
done
[ ! -e "$work/info" ] || fail "--version or --help made a folder"

# --- a display for the game -------------------------------------------------
display=
if command -v Xvfb >/dev/null; then
    start_xvfb
    driver=x11
else
    echo "Xvfb not found: the game runs under SDL's offscreen driver instead"
    driver=offscreen
fi

# Runs the installed game for 30 ticks with the given XDG_DATA_HOME; the
# message boxes are answered and logged, the frame log shows a normal close.
run_game() {
    rm -f "$work/boxes" "$work/frames"
    env HOME="$work/home" XDG_DATA_HOME="$1" DISPLAY="$display" SDL_VIDEODRIVER="$driver" \
        KK_MESSAGE_BOX_LOG="$work/boxes" KK_FRAME_LOG="$work/frames" KK_QUIT_AFTER_TICKS=30 \
        timeout 120 "$prefix/bin/kostkarka" >"$work/game.log" 2>&1
}
boxes() { cat "$work/boxes" 2>/dev/null || true; }

# --- first start: the per-user folder appears --------------------------------
user=$work/data/kostkarka
run_game "$work/data" || fail "first start exited with $?: $(boxes)"
[ -L "$user/dane" ] || fail "dane is not a link"
[ "$(readlink "$user/dane")" = "$(realpath "$data/dane")" ] ||
    fail "dane points to $(readlink "$user/dane")"
for set in "${shipped_sets[@]}"; do
    cmp -s "$data/Klocki/$set" "$user/Klocki/$set" || fail "Klocki/$set was not copied"
done
[ -f "$user/Kostkarka.kfg" ] || fail "no Kostkarka.kfg in the per-user folder"
set_byte() { printf '%b' "\\x$2" | dd of="$user/Kostkarka.kfg" bs=1 seek="$1" conv=notrunc status=none; }
byte_at() { od -An -tx1 -j "$1" -N1 "$user/Kostkarka.kfg" | tr -d ' '; }
# Without a sound card the game plays silently and keeps the configured
# output: the copy written at the close still asks for the default device.
[ "$(byte_at 18)" = 01 ] || fail "the configured sound output was changed"

# --- second start: the player's changes stay, the close writes there ---------
set_byte 18 00 # no sound: there is no sound card to test with
set_byte 19 07 # the sound volume, a change the game must keep
touch -d 2000-01-01 "$user/Kostkarka.kfg"
printf 'scores of the player' >"$user/Klocki/${shipped_sets[0]%.zkloc}.rek"
cp "$user/Klocki/${shipped_sets[0]%.zkloc}.rek" "$work/scores"
rm "$user/Klocki/${shipped_sets[-1]}"

run_game "$work/data" || fail "second start exited with $?: $(boxes)"
[ -z "$(boxes)" ] || fail "second start showed: $(boxes)"
grep -q '^frames [0-9]* .*ticks 30$' "$work/frames" || fail "the game did not close normally"
[ "$(stat -c %Y "$user/Kostkarka.kfg")" -gt 946684800 ] || fail "closing did not write the configuration"
[ "$(byte_at 18)$(byte_at 19)" = 0007 ] || fail "the changed configuration was not kept"
cmp -s "$work/scores" "$user/Klocki/${shipped_sets[0]%.zkloc}.rek" || fail "the record file changed"
cmp -s "$data/Klocki/${shipped_sets[-1]}" "$user/Klocki/${shipped_sets[-1]}" ||
    fail "a removed shipped set was not copied again"

# --- a per-user folder that cannot be made ------------------------------------
echo "a file" >"$work/blocker"
if run_game "$work/blocker/share"; then fail "the game ended with 0 without its folder"; fi
grep -q "$work/blocker/share/kostkarka: Not a directory" "$work/boxes" ||
    fail "the message does not name the folder and the reason: $(boxes)"

# --- the Qt tools choose the same folder --------------------------------------
for p in "${programs[@]}"; do
    [ "$p" = kostkarka ] && continue
    rm -rf "$work/qt"
    env HOME="$work/home" XDG_DATA_HOME="$work/qt" QT_QPA_PLATFORM=offscreen SDL_VIDEODRIVER=offscreen \
        "$prefix/bin/$p" >"$work/$p.log" 2>&1 &
    pid=$!
    for _ in $(seq 400); do
        [ -f "$work/qt/kostkarka/Kostkarka.kfg" ] && break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -L "$work/qt/kostkarka/dane" ] && [ -f "$work/qt/kostkarka/Kostkarka.kfg" ] ||
        fail "$p did not set up the per-user folder: $(cat "$work/$p.log")"
done

# --- the installed tree is untouched -------------------------------------------
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the installed tree changed"
echo "install test passed (game under $driver)"
