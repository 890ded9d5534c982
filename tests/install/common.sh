# Shared by the install tests (sourced, not run): a temporary work folder
# removed on exit with the Xvfb it may have started, fail(), and start_xvfb.
# Set `work_prefix` before sourcing.

# In a sanitizer build: the GL driver keeps its allocations to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

work=$(mktemp -d "${TMPDIR:-/tmp}/${work_prefix}.XXXXXX")
xvfb_pid=
xvfb_server=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/xvfb_server.sh
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts an Xvfb of the test's own (the tests' one launcher) and sets
# `display`. Xvfb picks a free display number itself and writes it once it
# listens.
start_xvfb() {
    "$xvfb_server" 3 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    display=:$(head -n1 "$work/display")
}
