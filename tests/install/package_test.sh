#!/bin/bash
# Builds the Debian packages from debian/ with scripts/package (offline, the
# way a distribution builds them) and checks what a player would install: the
# games layout, the dependencies the game opens at run time, a -dbgsym package,
# file dates from the changelog, lintian at --pedantic with no overrides, and
# the game of the unpacked packages starting under Xvfb with a temporary HOME
# and its data found in the installed data folder.
#
# With KK_TEST_SYSTEM_INSTALL=1 (root only: it changes the system) it also
# installs the packages with apt-get, starts the game the way its menu entry's
# Exec says, purges the packages and checks that only the player's folders stay.
#
# Usage: package_test.sh <folder for the packages> <version>
set -euo pipefail

out=$1
version=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work_prefix=kk_package
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

for tool in dpkg-buildpackage dh lintian Xvfb; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

# --- the packages ---------------------------------------------------------------
PACKAGE_DIR="$out" "$source_dir/scripts/package" >"$work/package.log" 2>&1 ||
    fail "scripts/package: $(cat "$work/package.log")"
arch=$(dpkg --print-architecture)
deb() { echo "$out/${1}_${version}_${2:-$arch}.deb"; }
for package in kostkarka kostkarka-tools kostkarka-dbgsym kostkarka-tools-dbgsym; do
    [ -f "$(deb "$package")" ] || fail "no $(basename "$(deb "$package")"): $(ls "$out")"
done
[ -f "$(deb kostkarka-data all)" ] || fail "no kostkarka-data package"

# --- control fields: what the game opens at run time is a dependency ------------
field() { dpkg-deb -f "$(deb "$1" "${3:-}")" "$2"; }
[ "$(field kostkarka Section)" = games ] || fail "Section: $(field kostkarka Section)"
[[ "$(field kostkarka Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] ||
    fail "Maintainer: $(field kostkarka Maintainer)"
depends=$(field kostkarka Depends)
for library in fonts-dejavu-core libgl1 "kostkarka-data (= $version)" libsdl2-2.0-0 \
    libsdl2-ttf-2.0-0 libopenal1 libglu1-mesa libc6; do
    [[ "$depends" == *"$library"* ]] || fail "kostkarka Depends lacks $library: $depends"
done
[[ "$depends" != *libqt6* ]] || fail "the game alone pulls in Qt: $depends"
[[ "$(field kostkarka Recommends)" == *libdecor-0-plugin-1-cairo* ]] ||
    fail "kostkarka Recommends: $(field kostkarka Recommends)"
[[ "$(field kostkarka-tools Depends)" == *libqt6widgets6* ]] ||
    fail "kostkarka-tools Depends: $(field kostkarka-tools Depends)"
[[ "$(field kostkarka-tools Recommends)" == *qt6-wayland* ]] ||
    fail "kostkarka-tools Recommends: $(field kostkarka-tools Recommends)"

# --- the games layout, and dates from the changelog ------------------------------
for package in kostkarka kostkarka-tools "kostkarka-data all"; do
    # shellcheck disable=SC2086 # the architecture is a second argument
    dpkg-deb -x "$(deb $package)" "$work/root"
    # shellcheck disable=SC2086
    dpkg-deb --fsys-tarfile "$(deb $package)" | tar -tv --full-time >>"$work/listing"
done
for file in usr/games/kostkarka usr/games/blockedit usr/games/gamesetup \
    usr/share/games/kostkarka/dane/font.tga usr/share/games/kostkarka/Kostkarka.kfg \
    usr/share/man/man6/kostkarka.6.gz usr/share/man/man6/blockedit.6.gz \
    usr/share/metainfo/org.kostkarka.Kostkarka.metainfo.xml; do
    [ -f "$work/root/$file" ] || fail "the packages lack $file"
done
[ ! -e "$work/root/usr/bin" ] && [ ! -e "$work/root/usr/share/kostkarka" ] ||
    fail "programs or data outside the games layout"
ls "$work/root/usr/share/games/kostkarka/Klocki/"*.zkloc >/dev/null || fail "no block sets shipped"
[ -z "$(find "$work/root" -name '*.rek')" ] || fail "record files in the packages"
for entry in Kostkarka BlockEdit GameSetup; do
    program=$(tr '[:upper:]' '[:lower:]' <<<"$entry")
    grep -qx "Exec=/usr/games/$program" "$work/root/usr/share/applications/org.kostkarka.$entry.desktop" ||
        fail "org.kostkarka.$entry.desktop does not start /usr/games/$program"
done
changelog_day=$(cd "$source_dir" && dpkg-parsechangelog -S Timestamp)
changelog_day=$(date -u -d "@$changelog_day" '+%F %T')
awk -v day="$changelog_day" '($4 " " substr($5, 1, 8)) != day' "$work/listing" >"$work/dated"
[ ! -s "$work/dated" ] || fail "files not dated $changelog_day: $(head -n 3 "$work/dated")"

# --- lintian, with no overrides ---------------------------------------------------
# What only an upload mends (closing the bug that announces a new package), and
# the two messages whose text is the programs' own, spelled as they are.
lintian --pedantic "$out"/*.changes >"$work/lintian.log" 2>&1 || true
grep -v -e '^running with root privileges' \
    -e '^W: kostkarka[a-z-]*: initial-upload-closes-no-bugs ' \
    -e '^I: kostkarka-tools: spelling-error-in-binary occured occurred ' \
    "$work/lintian.log" >"$work/lintian.left" || true
[ ! -s "$work/lintian.left" ] || fail "lintian: $(cat "$work/lintian.left")"
[ -z "$(find "$work/root" -path '*lintian/overrides*')" ] || fail "the packages carry lintian overrides"

# --- the unpacked game starts ------------------------------------------------------
start_xvfb

# Runs the game for 30 ticks with its own HOME; there is no sound card to test
# with, so the player's configuration (made here from the shipped default
# before the first start) chooses no sound.
run_game() { # <game> <home> <installed data folder>
    local config=$2/.config/kostkarka
    mkdir -p "$config"
    cp "$3/Kostkarka.kfg" "$config/Kostkarka.kfg"
    printf '\x00' | dd of="$config/Kostkarka.kfg" bs=1 seek=18 conv=notrunc status=none
    rm -f "$work/boxes" "$work/frames"
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$2" DISPLAY="$display" SDL_VIDEODRIVER=x11 \
        KK_MESSAGE_BOX_LOG="$work/boxes" KK_FRAME_LOG="$work/frames" KK_QUIT_AFTER_TICKS=30 \
        timeout 120 "$1" >"$work/game.log" 2>&1 || fail "$1 exited with $?: $(cat "$work/boxes" 2>/dev/null)"
    [ ! -s "$work/boxes" ] || fail "$1 showed: $(cat "$work/boxes")"
    grep -q '^frames [0-9]* .*ticks 30$' "$work/frames" || fail "$1 did not close normally"
    ls "$2/.local/share/kostkarka/Klocki/"*.zkloc >/dev/null || fail "no block sets were copied for the player"
    local links
    links=$(find "$2/.local/share/kostkarka" "$config" -type l)
    [ -z "$links" ] || fail "links in the player's folders: $links"
}
run_game "$work/root/usr/games/kostkarka" "$work/home" "$work/root/usr/share/games/kostkarka"

# --- a real install, only when asked -------------------------------------------
if [ "${KK_TEST_SYSTEM_INSTALL:-0}" != 1 ]; then
    echo "package test passed; KK_TEST_SYSTEM_INSTALL=1 also installs the packages"
    exit 0
fi
[ "$(id -u)" -eq 0 ] || fail "KK_TEST_SYSTEM_INSTALL=1 needs root"
if dpkg-query -W -f='${Status}\n' kostkarka kostkarka-data kostkarka-tools 2>/dev/null |
    grep -q 'install ok installed'; then
    fail "kostkarka is installed already; this test would remove it"
fi
# apt-get reads the packages as the unprivileged _apt user: give it copies it may read.
mkdir -p "$work/apt"
cp "$(deb kostkarka)" "$(deb kostkarka-tools)" "$(deb kostkarka-data all)" "$work/apt/"
chmod -R a+rX "$work"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$work"/apt/*.deb >"$work/apt.log" 2>&1 ||
    fail "apt-get install: $(cat "$work/apt.log")"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.kostkarka.Kostkarka.desktop)
[ "$exec_line" = /usr/games/kostkarka ] || fail "the menu entry starts: $exec_line"
run_game "$exec_line" "$work/system-home" /usr/share/games/kostkarka
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq kostkarka kostkarka-tools kostkarka-data \
    >"$work/apt.log" 2>&1 || fail "apt-get purge: $(cat "$work/apt.log")"
left=$(find /usr /etc /var/lib/dpkg/info -path '*kostkarka*' 2>/dev/null || true)
[ -z "$left" ] || fail "purging left: $left"
[ -f "$work/system-home/.config/kostkarka/Kostkarka.kfg" ] &&
    [ -d "$work/system-home/.local/share/kostkarka/Klocki" ] ||
    fail "purging took the player's folders"
echo "package test passed, installed, started from its menu entry and purged with apt-get"
