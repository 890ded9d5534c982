#!/usr/bin/env python3
"""Frames per second of the real game in the moments a player meets.

Runs build/bin/kostkarka (the real program, in an X window on Xvfb, its own
buffers) once per moment and run, each from a copy of the program folder with
the moment's settings, a fixed seed (KK_SEED) and a script of input
(KK_SCRIPT), and reads its frame log (KK_FRAME_LOG): frames and seconds from
the moment's first measured tick (KK_MEASURE_FROM) to its end, the main
thread's CPU milliseconds per frame, the whole process's (the renderer's
threads too: the figure a busy machine does not change much), the late frames
(more than a tick and a half after the one before: a tick went by without a
frame of its own) and the peak resident size. A second kind of run presses keys with xdotool and reads the
time from each key's arrival to the swap of the first frame after the tick
that took it.

    bench/frames/frames.py [--build DIR] [--runs N] [--size WxH ...]
                           [--moment TEXT] [--out FILE.json] [--compare FILE.json]
                           [--cpus A,B] [--server :N] [--check]

Beside every run of a moment the yardstick (bench/yardstick.cpp: the big
well's cubes and walls drawn the plain way) runs in the same X server on the
same cores, and each moment's frames per second is printed with its ratio to
the yardstick's: the load of a shared machine moves both, the ratio much less.
--cpus pins the game and the yardstick to these CPUs (taskset) and gives the
software renderer as many threads (LP_NUM_THREADS); --server starts an Xvfb
(with openbox) on display :N pinned to the same CPUs for the runs, so the X
server's copy of each frame is paid on them too.

--check plays each moment's script through kostkarka-session instead and
prints the screen at the start and end of the measured span (the scripts
must reach what their names say). --out keeps the figures; --compare prints
them beside an earlier --out file's.
"""

import argparse
import json
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kkconfig  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TEST_SETS = os.path.join(HERE, "..", "..", "tools", "tests", "data")
BIG = dict(optWellWidth=15, optWellDepth=15, optWellHeight=20, optWellFilling=10)
START = "30: 28\n31:\n"  # Enter on NEW GAME


def moment(name, settings, script, measure_from, seconds=20, sets=None, seed=7):
    return dict(name=name, settings=settings, script=script, measure_from=measure_from,
                quit_after=measure_from + int(seconds * 60), sets=sets, seed=seed)


def random_play(seed, ticks=3000):
    """A game started with Enter, then a few random moves and turns before
    every fast drop, the same for the same seed."""
    r = random.Random(seed)
    lines = [START]
    t = 60
    while t < ticks:
        key = r.choice([203, 205, 200, 208, 16, 17, 18])
        for _ in range(r.randint(0, 3)):
            lines.append(f"{t}: {key}\n{t + 3}:\n")
            t += 6
        lines.append(f"{t}: 57\n{t + 4}:\n")
        t += 14
    return "".join(lines)


def fill_layers(width, depth, layers):
    """Drops single cubes on every cell of a width x depth floor in turn, so
    that a layer fills and vanishes every width x depth drops. The cube
    enters over the floor's middle; Left/Right and Up/Down move it."""
    lines = [START]
    t = 60
    cells = [(x, z) for z in range(depth) for x in range(width)]
    for _ in range(layers):
        for x, z in cells:
            dx, dz = x - width // 2, z - depth // 2
            moves = [203 if dx < 0 else 205] * abs(dx) + [200 if dz < 0 else 208] * abs(dz)
            for key in moves:
                lines.append(f"{t}: {key}\n{t + 3}:\n")
                t += 6
            lines.append(f"{t}: 57\n{t + 4}:\n")
            t += 45  # the drop, the landing and the next cube's entry
    return "".join(lines)


# The camera keys turn the view 3 degrees a tick up to half a turn either way:
# turning back and forth every second keeps it turning.
TURNING = "".join(f"{t}: {74 if (t // 60) % 2 == 0 else 78}\n" for t in range(240, 4000, 60))
DROPS_UNTIL_240 = "".join(f"{t}: 57\n{t + 4}:\n" for t in range(60, 240, 12))
# The seed and script of a game in the big well (filling 6, bonuses on) whose
# bombs explode at ticks 618 and 810 and whose special event is announced at
# 1010, found with --check's runner.
BOMBS = dict(BIG, optWellFilling=6, optBonuses=1)


MOMENTS = [
    moment("title", {}, "", 120),
    moment("5x5x15 filling 5, playing",
           dict(optWellWidth=5, optWellDepth=5, optWellHeight=15, optWellFilling=5),
           START, 240),
    moment("15x15x20 filling 10, playing", BIG, START, 240),
    moment("15x15x20 filling 10, camera turning", BIG, START + TURNING, 240),
    moment("15x15x20 filling 10, game over", BIG, START + DROPS_UNTIL_240, 400),
    moment("15x15x20 filling 6, two bombs", BOMBS, random_play(14), 600, 4, ["Tetracubes"], 14),
    moment("15x15x20 filling 6, special event", BOMBS, random_play(14), 1000, 4, ["Tetracubes"],
           14),
    # Single cubes dropped cell by cell: the first full layer vanishes at
    # tick 3414 (the runner's sound of full layers).
    moment("5x5x15, a layer vanishing", dict(optWellWidth=5, optWellDepth=5, optWellHeight=15,
                                             optWellFilling=0, optBonuses=0),
           fill_layers(5, 5, 3), 3400, 3, ["cube"]),
]


def script_file(folder, text):
    path = os.path.join(folder, "moment.script")
    with open(path, "w") as f:
        f.write(text)
    return path


def prepare(build, settings, size, sets=None):
    folder = tempfile.mkdtemp(prefix="kk_frames_")
    source = os.path.join(build, "bin")
    for entry in ("Klocki", "dane"):
        shutil.copytree(os.path.join(source, entry), os.path.join(folder, entry))
    if sets:  # only these sets, so that the first set is the moment's
        for name in os.listdir(os.path.join(folder, "Klocki")):
            if os.path.splitext(name)[0] not in sets:
                os.remove(os.path.join(folder, "Klocki", name))
        for name in sets:  # a set of the tests' data: the single cube
            path = os.path.join(TEST_SETS, name + ".zkloc")
            if os.path.exists(path):
                shutil.copy(path, os.path.join(folder, "Klocki"))
    shutil.copy(os.path.join(source, "kostkarka"), folder)
    config = os.path.join(folder, "Kostkarka.kfg")
    shutil.copy(os.path.join(source, "Kostkarka.kfg"), config)
    kkconfig.patch(config, screenWidth=size[0], screenHeight=size[1], fullScreen=0,
                   soundOutput=0, **settings)
    return folder


def parse_log(path):
    figures = {}
    with open(path) as f:
        for line in f:
            words = line.split()
            if words and words[0] in ("measured-frames", "frames"):
                for key, value in zip(words[0::2], words[1::2]):
                    figures[key] = float(value)
    return figures


def pinned(command, cpus):
    return (["taskset", "-c", cpus] if cpus else []) + command


def renderer_threads(cpus):
    return {"LP_NUM_THREADS": str(len(cpus.split(",")))} if cpus else {}


def run_game(folder, env, keys=None, cpus=None):
    log = os.path.join(folder, "frames.log")
    environment = dict(os.environ, KK_FRAME_LOG=log, **renderer_threads(cpus), **env)
    game = subprocess.Popen(pinned([os.path.join(folder, "kostkarka")], cpus), env=environment)
    if keys:
        keys(game)
    game.wait(timeout=600)
    return parse_log(log)


def yardstick(build, size, cpus, seconds=4):
    """The yardstick's frames per second in the same server on the same cores."""
    program = os.path.join(build, "bench", "kk_yardstick")
    if not os.path.exists(program):
        sys.exit(f"frames.py: no {program}: configure the build with KK_BUILD_TESTS=ON and "
                 "KK_BUILD_BENCH=ON (the yardstick uses the tests' offscreen context)")
    out = subprocess.run(pinned([program, "--seconds", str(seconds), "--size", str(size[0]),
                                 str(size[1])], cpus),
                         env=dict(os.environ, **renderer_threads(cpus)), capture_output=True,
                         text=True, timeout=120).stdout.split()
    return float(out[out.index("yardstick-fps") + 1]) if "yardstick-fps" in out else 0


def measure_moment(build, m, size, cpus=None):
    folder = prepare(build, m["settings"], size, m["sets"])
    try:
        figures = run_game(folder, {
            "KK_SEED": str(m["seed"]),
            "KK_SCRIPT": script_file(folder, m["script"]),
            "KK_MEASURE_FROM": str(m["measure_from"]),
            "KK_QUIT_AFTER_TICKS": str(m["quit_after"]),
        }, cpus=cpus)
    finally:
        shutil.rmtree(folder)
    frames, seconds = figures.get("measured-frames", 0), figures.get("measured-seconds", 0)
    return dict(fps=frames / seconds if seconds else 0,
                cpu=figures.get("main-cpu-ms-per-frame", 0),
                all_cpu=figures.get("all-cpu-ms-per-frame", 0),
                late=figures.get("late-frames", 0),
                rss_mb=figures.get("peak-rss-kb", 0) / 1024)


def key_latency(build, settings, size, presses=20, cpus=None):
    """Starts a game with Enter, then presses the block's Left and Right in
    turn, each a real key event on the X server."""
    folder = prepare(build, settings, size)

    def keys(game):
        def xdotool(*args):
            subprocess.run(["xdotool", *args], check=False)
        time.sleep(3)
        xdotool("search", "--name", "Kostkarka", "windowfocus", "--sync")
        xdotool("key", "Return")
        time.sleep(4)
        for i in range(presses):
            xdotool("key", "Left" if i % 2 == 0 else "Right")
            time.sleep(0.25)
        game.send_signal(signal.SIGTERM)

    try:
        figures = run_game(folder, {"KK_SEED": "7"}, keys, cpus)
    finally:
        shutil.rmtree(folder)
    return dict(median=figures.get("key-to-frame-ms-median", 0),
                most=figures.get("key-to-frame-ms-max", 0), keys=figures.get("keys", 0))


def check(build):
    session = os.path.join(build, "tools", "kostkarka-session")
    for m in MOMENTS:
        folder = prepare(build, m["settings"], (1280, 720), m["sets"])
        try:
            path = script_file(folder, m["script"])
            screens = []
            for ticks in (m["measure_from"], m["quit_after"]):
                out = subprocess.run([session, "--folder", folder, "--seed", str(m["seed"]), "--ticks",
                                      str(ticks), "--script", path],
                                     capture_output=True, text=True).stdout
                state = json.loads(out)
                cells = len(state["game"]["well"]["cells"]) if state["game"] else 0
                bombs = sum(1 for s in state["sounds"] if s[1] == 2)
                full = sum(1 for s in state["sounds"] if s[1] == 8)
                screens.append(f"{state['screen']} ({cells} cubes, {bombs} bombs, "
                               f"{full} full layers)")
            print(f"{m['name']:40} {screens[0]} -> {screens[1]}")
        finally:
            shutil.rmtree(folder)


class Server:
    """An Xvfb with openbox on `display`, pinned to `cpus`, for the runs."""

    def __init__(self, display, cpus):
        self.display = display
        self.xvfb = subprocess.Popen(pinned(["Xvfb", display, "-screen", "0", "1920x1080x24",
                                             "-nolisten", "tcp"], cpus),
                                     stderr=subprocess.DEVNULL)
        time.sleep(1)
        env = dict(os.environ, DISPLAY=display)
        self.wm = subprocess.Popen(pinned(["openbox"], cpus), env=env, stderr=subprocess.DEVNULL)
        time.sleep(1)
        os.environ["DISPLAY"] = display

    def close(self):
        for p in (self.wm, self.xvfb):
            p.terminate()
            p.wait(timeout=10)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(HERE, "..", "..", "build-release"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--size", action="append")
    parser.add_argument("--moment", default="")
    parser.add_argument("--out")
    parser.add_argument("--compare")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--no-keys", action="store_true")
    parser.add_argument("--cpus", help="pin to these CPUs, e.g. 4,5")
    parser.add_argument("--server", help="start a pinned Xvfb on this display, e.g. :71")
    o = parser.parse_args()
    if o.check:
        check(o.build)
        return
    server = Server(o.server, o.cpus) if o.server else None
    try:
        measure(o)
    finally:
        if server:
            server.close()


def measure(o):
    if "DISPLAY" not in os.environ:
        sys.exit("frames.py: run it on an X server (for example under xvfb-run -a)")
    sizes = [tuple(int(v) for v in s.split("x")) for s in (o.size or ["1280x720"])]
    earlier = json.load(open(o.compare)) if o.compare else {}
    results = {}
    print(f"{'moment':48} {'fps':>6} {'min':>6} {'max':>6} {'yard':>6} {'ratio':>6} "
          f"{'cpu ms':>7} {'all ms':>7} {'late':>5} {'MB':>6}"
          + (f"   (cpus {o.cpus})" if o.cpus else ""))
    for size in sizes:
        for m in MOMENTS:
            if o.moment not in m["name"]:
                continue
            runs, yards = [], []
            for _ in range(o.runs):
                yards.append(yardstick(o.build, size, o.cpus))
                runs.append(measure_moment(o.build, m, size, o.cpus))
            key = f"{m['name']} @ {size[0]}x{size[1]}"
            fps = [r["fps"] for r in runs]
            yard = statistics.median(yards)
            results[key] = dict(fps=statistics.median(fps), fps_min=min(fps), fps_max=max(fps),
                                yardstick=yard,
                                ratio=statistics.median(fps) / yard if yard else 0,
                                cpu=statistics.median(r["cpu"] for r in runs),
                                all_cpu=statistics.median(r["all_cpu"] for r in runs),
                                late=statistics.median(r["late"] for r in runs),
                                rss_mb=max(r["rss_mb"] for r in runs))
            r = results[key]
            line = (f"{key:48} {r['fps']:6.1f} {r['fps_min']:6.1f} {r['fps_max']:6.1f} "
                    f"{r['yardstick']:6.1f} {r['ratio']:6.2f} {r['cpu']:7.2f} {r.get('all_cpu', 0):7.2f} "
                    f"{r.get('late', 0):5.0f} {r['rss_mb']:6.0f}")
            if key in earlier:
                line += f"   was {earlier[key]['fps']:6.1f} fps ({r['fps'] / earlier[key]['fps']:.2f}x)"
            print(line, flush=True)
        if not o.no_keys:
            for name, settings in (("title", {}), ("15x15x20 filling 10", BIG)):
                k = key_latency(o.build, settings, size, cpus=o.cpus)
                key = f"key to screen, {name} @ {size[0]}x{size[1]}"
                results[key] = k
                print(f"{key:48} median {k['median']:.1f} ms, max {k['most']:.1f} ms "
                      f"over {k['keys']:.0f} keys", flush=True)
    if o.out:
        json.dump(results, open(o.out, "w"), indent=1)


if __name__ == "__main__":
    main()
