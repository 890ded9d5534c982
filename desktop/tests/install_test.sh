#!/usr/bin/env bash
# install_test.sh <build folder> <project version> <bindir> <data folder> <program>...
# (bindir and the data folder relative to the prefix, as the build installs them)
#
# Installs the build into a scratch DESTDIR under the prefix /usr, and once
# more under a prefix with a space in it, and checks what a desktop reads:
# the menu entries of the given programs and the metainfo pass their
# validators, each entry starts its program by the installed path, the
# metainfo carries the project's version, and the icon theme holds every
# size at its size.
set -euo pipefail

build=$1
version=$2
bindir=$3
datadir=$4
shift 4
programs=" $* "
screenshots=$(cd "$(dirname "$0")/../screenshots" && pwd)

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The width and height a PNG file's header gives, as "WxH".
png_size() {
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

# check_install <prefix> <Exec value expected for program P, with P as @P@>
check_install() {
    local prefix=$1 exec_pattern=$2
    local root="$work/root${#prefix}"
    if ! DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
        cat "$work/install.log"
        fail "install under $prefix"
        return
    fi
    local share="$root$prefix/share"

    local program entry file
    for pair in kostkarka:org.kostkarka.Kostkarka blockedit:org.kostkarka.BlockEdit \
        gamesetup:org.kostkarka.GameSetup; do
        program=${pair%%:*}
        entry=${pair#*:}
        [[ $programs == *" $program "* ]] || continue
        file="$share/applications/$entry.desktop"
        if [ ! -f "$file" ]; then
            fail "$file missing"
            continue
        fi
        desktop-file-validate "$file" || fail "desktop-file-validate $entry.desktop"
        local exec=${exec_pattern//@P@/$program}
        grep -qxF "Exec=$exec" "$file" || fail "$entry: Exec is $(grep '^Exec=' "$file"), not $exec"
        grep -qxF "TryExec=$prefix/$bindir/$program" "$file" || fail "$entry: TryExec"
        # (a program or a link to one, whose target lies outside DESTDIR)
        [ -x "$root$prefix/$bindir/$program" ] || [ -L "$root$prefix/$bindir/$program" ] ||
            fail "$entry: $prefix/$bindir/$program is not installed"
        grep -qxF "Icon=org.kostkarka.Kostkarka" "$file" || fail "$entry: Icon"
    done

    local metainfo="$share/metainfo/org.kostkarka.Kostkarka.metainfo.xml"
    # --pedantic notes only the capitals of the ID, which the menu entries and
    # the game's Wayland app_id share.
    appstreamcli validate --pedantic --no-net "$metainfo" >"$work/validate.log" 2>&1 ||
        fail "appstreamcli validate: $(cat "$work/validate.log")"
    grep -v -e '^$' -e 'cid-contains-uppercase-letter org.kostkarka.Kostkarka$' \
        -e '^✔ Validation was successful' "$work/validate.log" && fail "appstreamcli --pedantic notes"
    if command -v appstream-util >/dev/null; then
        appstream-util validate --nonet "$metainfo" || fail "appstream-util validate"
    fi
    # Every screenshot is a picture of the repository at the size it names.
    local url name size
    while read -r size url; do
        name=${url##*/}
        [ -f "$screenshots/$name" ] || fail "screenshot $name is not in desktop/screenshots"
        [ "$(png_size "$screenshots/$name")" = "$size" ] || fail "screenshot $name is not $size"
    done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*|\1x\2 \3|p' "$metainfo")
    [ "$(grep -c '<screenshot[ >]' "$metainfo")" -eq 3 ] || fail "metainfo: not three screenshots"
    # The tree as a whole: the launchable entry is where the metainfo says.
    appstreamcli validate-tree --no-net "$root" >/dev/null || fail "appstreamcli validate-tree"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$metainfo" ||
        fail "metainfo: no release $version"

    local theme="$share/icons/hicolor" size png
    for size in 16 32 48 64 128 256; do
        png="$theme/${size}x$size/apps/org.kostkarka.Kostkarka.png"
        if [ ! -f "$png" ]; then
            fail "$png missing"
        elif [ "$(png_size "$png")" != "${size}x$size" ]; then
            fail "$png is $(png_size "$png")"
        fi
    done
    [ -s "$theme/scalable/apps/org.kostkarka.Kostkarka.svg" ] || fail "SVG icon missing"
    # The programs' window icon travels with their data.
    [ -s "$root$prefix/$datadir/dane/kostkarka.png" ] || fail "window icon missing"
}

check_install /usr "/usr/$bindir/@P@"
# Exec splits its value at spaces: such a path is quoted.
check_install "/opt/my games" "\"/opt/my games/$bindir/@P@\""

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "desktop files pass"
