#!/bin/bash
# Builds the Debian package of this build tree with CPack and checks what a
# player would install: the control fields, a file list equal to what
# `cmake --install --prefix /usr` puts in place plus the package's documents,
# a clean lintian (overrides carry their reasons), and the game of the
# unpacked package starting under Xvfb with a temporary HOME and its data
# found beside the executable.
#
# With KK_TEST_SYSTEM_INSTALL=1 (root only: it changes the system) it also
# installs the package with apt-get, starts the game the way the menu entry's
# Exec says, removes the package and checks that the player's folder stays.
#
# Usage: package_test.sh <build folder> <cpack> <version> <program>...
set -euo pipefail

build=$1
cpack=$2
version=$3
shift 3
programs=("$@")
work_prefix=kk_package
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

for tool in dpkg-deb dpkg-shlibdeps lintian Xvfb; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

# --- the package -------------------------------------------------------------
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=$work/out/kostkarka_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

# --- control fields ----------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kostkarka ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Maintainer)" = "Kostkarka Team" ] || fail "Maintainer: $(field Maintainer)"
[ -z "$(field Homepage)" ] || fail "a Homepage field: $(field Homepage)"
# Whole values first: a reader that stops early would break the pipe (pipefail).
description=$(field Description)
[ "${description%%$'\n'*}" = "Three-dimensional falling-block puzzle" ] ||
    fail "the synopsis is not the metainfo's summary: ${description%%$'\n'*}"
[[ "$description" == *$'\n'" Kostkarka is a falling-block puzzle in three dimensions."* ]] ||
    fail "the description is not the metainfo's: $description"
depends=$(field Depends)
wanted=(libsdl2-2.0-0 libsdl2-ttf-2.0-0 libopenal1 libopengl0 libglu1-mesa libc6)
[[ " ${programs[*]} " == *" gamesetup "* ]] && wanted+=(libqt6widgets6)
for library in "${wanted[@]}"; do
    [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

# --- the file list: the install layout plus the package's documents -----------
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install: $(cat "$work/install.log")"
(cd "$work/stage" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$work/packaged"
diff "$work/installed" "$work/packaged" >&2 || fail "the package differs from the install layout"
for file in usr/share/doc/kostkarka/copyright usr/share/doc/kostkarka/changelog.gz \
    usr/share/kostkarka/dane/font.tga usr/share/kostkarka/Kostkarka.kfg \
    usr/share/applications/org.kostkarka.Kostkarka.desktop \
    usr/share/metainfo/org.kostkarka.Kostkarka.metainfo.xml; do
    grep -qx "$file" "$work/packaged" || fail "the package lacks $file"
done
for p in "${programs[@]}"; do
    grep -qx "usr/bin/$p" "$work/packaged" || fail "the package lacks usr/bin/$p"
    grep -qx "usr/share/man/man6/$p.6.gz" "$work/packaged" || fail "no manual page of $p"
done
! grep -q '\.rek$' "$work/packaged" || fail "record files in the package"

# --- lintian -------------------------------------------------------------------
lintian --fail-on error,warning "$deb" \
    >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"

# --- the unpacked game starts ---------------------------------------------------
dpkg-deb -x "$deb" "$work/root"
start_xvfb

# Runs a game program for 30 ticks with its own HOME; there is no sound card
# to test with, so the player's configuration (made here from the shipped
# default before the first start) chooses no sound.
run_game() { # <game> <home> <shipped data folder>
    local user=$2/.local/share/kostkarka
    mkdir -p "$user"
    cp "$3/Kostkarka.kfg" "$user/Kostkarka.kfg"
    printf '\x00' | dd of="$user/Kostkarka.kfg" bs=1 seek=18 conv=notrunc status=none
    rm -f "$work/boxes" "$work/frames"
    env -u XDG_DATA_HOME HOME="$2" DISPLAY="$display" SDL_VIDEODRIVER=x11 \
        KK_MESSAGE_BOX_LOG="$work/boxes" KK_FRAME_LOG="$work/frames" KK_QUIT_AFTER_TICKS=30 \
        timeout 120 "$1" >"$work/game.log" 2>&1 || fail "$1 exited with $?: $(cat "$work/boxes" 2>/dev/null)"
    [ ! -s "$work/boxes" ] || fail "$1 showed: $(cat "$work/boxes")"
    grep -q '^frames [0-9]* .*ticks 30$' "$work/frames" || fail "$1 did not close normally"
    [ "$(readlink "$user/dane")" = "$(realpath "$3/dane")" ] ||
        fail "the player's dane points to $(readlink "$user/dane")"
    ls "$user/Klocki/"*.zkloc >/dev/null || fail "no block sets were copied for the player"
}
run_game "$work/root/usr/bin/kostkarka" "$work/home" "$work/root/usr/share/kostkarka"

# --- a real install, only when asked -------------------------------------------
if [ "${KK_TEST_SYSTEM_INSTALL:-0}" != 1 ]; then
    echo "package test passed ($(basename "$deb")); KK_TEST_SYSTEM_INSTALL=1 also installs it"
    exit 0
fi
[ "$(id -u)" -eq 0 ] || fail "KK_TEST_SYSTEM_INSTALL=1 needs root"
if [ "$(dpkg-query -W -f='${Status}' kostkarka 2>/dev/null || true)" = "install ok installed" ]; then
    fail "kostkarka is installed already; this test would remove it"
fi
# apt-get reads the package as the unprivileged _apt user: give it a copy it may read.
cp "$deb" "$work/system.deb"
chmod 755 "$work"
chmod 644 "$work/system.deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$work/system.deb" >"$work/apt.log" 2>&1 ||
    fail "apt-get install: $(cat "$work/apt.log")"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.kostkarka.Kostkarka.desktop)
[ "$exec_line" = /usr/bin/kostkarka ] || fail "the menu entry starts: $exec_line"
run_game "$exec_line" "$work/system-home" /usr/share/kostkarka
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kostkarka >"$work/apt.log" 2>&1 ||
    fail "apt-get remove: $(cat "$work/apt.log")"
[ ! -e /usr/bin/kostkarka ] && [ ! -e /usr/share/kostkarka ] || fail "removal left the game"
[ -f "$work/system-home/.local/share/kostkarka/Kostkarka.kfg" ] &&
    [ -d "$work/system-home/.local/share/kostkarka/Klocki" ] ||
    fail "removal took the player's folder"
echo "package test passed ($(basename "$deb")), installed, started and removed with apt-get"
