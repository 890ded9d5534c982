#!/bin/bash
# Installs a build into a temporary DESTDIR and checks what a player gets:
# the layout under the prefix; the per-user folders the installed game sets up
# on first start (block sets, configuration; no link into the install) and
# keeps on the next (a changed configuration, a record file), written on
# close; an older version's folder moved to its new places; a clear failure
# when a folder cannot be made; --version and --help of every installed
# program without a display; and an installed tree left byte for byte as it was.
#
# Usage: install_test.sh <build folder> <bindir> <data folder> <program>...
# (the last two relative to the prefix, as the build installs them)
# Never touches the real HOME: every run gets HOME and XDG folders of its own.
set -euo pipefail

build=$1
bindir=$2
datadir=$3
shift 3
programs=("$@")
work_prefix=kk_install
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

# --- the layout -------------------------------------------------------------
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install: $(cat "$work/install.log")"
prefix=$work/root/usr
data=$prefix/$datadir
bin=$prefix/$bindir

for p in "${programs[@]}"; do
    [ -f "$bin/$p" ] && [ ! -L "$bin/$p" ] && [ -x "$bin/$p" ] ||
        fail "$bindir/$p is not an executable file"
done
[ -f "$data/dane/font.tga" ] || fail "$datadir/dane has no font.tga"
[ -f "$data/Kostkarka.kfg" ] || fail "$datadir has no Kostkarka.kfg"
mapfile -t shipped_sets < <(cd "$data/Klocki" && ls -- *.zkloc)
[ "${#shipped_sets[@]}" -gt 0 ] || fail "$datadir/Klocki has no block sets"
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
            XDG_DATA_HOME="$work/info" XDG_CONFIG_HOME="$work/info" "$bin/$p" unknown "$option") ||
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

# Runs the installed game for 30 ticks with the given XDG_DATA_HOME (and
# XDG_CONFIG_HOME, $work/config by default); the message boxes are answered
# and logged, the frame log shows a normal close.
run_game() {
    rm -f "$work/boxes" "$work/frames"
    env HOME="$work/home" XDG_DATA_HOME="$1" XDG_CONFIG_HOME="${2:-$work/config}" \
        DISPLAY="$display" SDL_VIDEODRIVER="$driver" \
        KK_MESSAGE_BOX_LOG="$work/boxes" KK_FRAME_LOG="$work/frames" KK_QUIT_AFTER_TICKS=30 \
        timeout 120 "$bin/kostkarka" >"$work/game.log" 2>&1
}
boxes() { cat "$work/boxes" 2>/dev/null || true; }

# --- first start: the per-user folders appear --------------------------------
user=$work/data/kostkarka
config=$work/config/kostkarka/Kostkarka.kfg
run_game "$work/data" || fail "first start exited with $?: $(boxes)"
for set in "${shipped_sets[@]}"; do
    cmp -s "$data/Klocki/$set" "$user/Klocki/$set" || fail "Klocki/$set was not copied"
done
[ -f "$config" ] || fail "no Kostkarka.kfg in the configuration folder"
[ ! -e "$user/Kostkarka.kfg" ] || fail "a second Kostkarka.kfg beside the sets"
[ -z "$(find "$user" "$work/config/kostkarka" -type l)" ] || fail "links in the player's folders"
set_byte() { printf '%b' "\\x$2" | dd of="$config" bs=1 seek="$1" conv=notrunc status=none; }
byte_at() { od -An -tx1 -j "$1" -N1 "$config" | tr -d ' '; }
# Without a sound card the game plays silently and keeps the configured
# output: the copy written at the close still asks for the default device.
[ "$(byte_at 18)" = 01 ] || fail "the configured sound output was changed"

# --- second start: the player's changes stay, the close writes there ---------
set_byte 18 00 # no sound: there is no sound card to test with
set_byte 19 07 # the sound volume, a change the game must keep
touch -d 2000-01-01 "$config"
printf 'scores of the player' >"$user/Klocki/${shipped_sets[0]%.zkloc}.rek"
cp "$user/Klocki/${shipped_sets[0]%.zkloc}.rek" "$work/scores"
rm "$user/Klocki/${shipped_sets[-1]}"

run_game "$work/data" || fail "second start exited with $?: $(boxes)"
[ -z "$(boxes)" ] || fail "second start showed: $(boxes)"
grep -q '^frames [0-9]* .*ticks 30$' "$work/frames" || fail "the game did not close normally"
[ "$(stat -c %Y "$config")" -gt 946684800 ] || fail "closing did not write the configuration"
[ "$(byte_at 18)$(byte_at 19)" = 0007 ] || fail "the changed configuration was not kept"
cmp -s "$work/scores" "$user/Klocki/${shipped_sets[0]%.zkloc}.rek" || fail "the record file changed"
cmp -s "$data/Klocki/${shipped_sets[-1]}" "$user/Klocki/${shipped_sets[-1]}" ||
    fail "a removed shipped set was not copied again"

# --- an older version's folder: everything beside the sets, a link to the data -
old=$work/old/kostkarka
mkdir -p "$old/Klocki"
cp "$config" "$old/Kostkarka.kfg"
printf 'A = 0\n' >"$old/Kostkarka-pad.txt"
cp "$work/scores" "$old/Klocki/${shipped_sets[0]%.zkloc}.rek"
ln -s /usr/share/kostkarka/dane "$old/dane"
cp "$old/Kostkarka.kfg" "$old/Kostkarka-pad.txt" "$work/"
run_game "$work/old" "$work/old-config" || fail "the start over an older folder exited with $?: $(boxes)"
cmp -s "$work/Kostkarka.kfg" "$work/old-config/kostkarka/Kostkarka.kfg" &&
    cmp -s "$work/Kostkarka-pad.txt" "$work/old-config/kostkarka/Kostkarka-pad.txt" ||
    fail "the older configuration did not move to the configuration folder"
[ ! -e "$old/Kostkarka.kfg" ] && [ ! -L "$old/dane" ] || fail "the older folder kept its configuration or link"
cmp -s "$work/scores" "$old/Klocki/${shipped_sets[0]%.zkloc}.rek" || fail "the older records changed"

# --- a per-user folder that cannot be made ------------------------------------
echo "a file" >"$work/blocker"
if run_game "$work/blocker/share"; then fail "the game ended with 0 without its folder"; fi
grep -q "$work/blocker/share/kostkarka: Not a directory" "$work/boxes" ||
    fail "the message does not name the folder and the reason: $(boxes)"

# --- the Qt tools choose the same folder --------------------------------------
for p in "${programs[@]}"; do
    [ "$p" = kostkarka ] && continue
    rm -rf "$work/qt"
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/qt" QT_QPA_PLATFORM=offscreen \
        SDL_VIDEODRIVER=offscreen "$bin/$p" >"$work/$p.log" 2>&1 &
    pid=$!
    for _ in $(seq 400); do
        [ -f "$work/qt/.config/kostkarka/Kostkarka.kfg" ] && break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -d "$work/qt/.local/share/kostkarka/Klocki" ] && [ -f "$work/qt/.config/kostkarka/Kostkarka.kfg" ] ||
        fail "$p did not set up the per-user folders: $(cat "$work/$p.log")"
done

# --- the installed tree is untouched -------------------------------------------
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the installed tree changed"
echo "install test passed (game under $driver)"
