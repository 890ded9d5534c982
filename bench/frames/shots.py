#!/usr/bin/env python3
"""The kept pictures against the fresh drawing, in the real game.

Plays a moment of frames.py (the same settings, seed and script) once per
tick given, writing the frame after that tick (KK_SHOT), once as the game
draws it and once with KK_DRAW_FRESH=1 (every frame drawn afresh), and prints
how many pixels of the two differ (ImageMagick's compare -metric AE). The
runs draw every frame in real time, so the kept pictures at a tick come from
whatever frames came before it, as in a game.

    bench/frames/shots.py [--build DIR] [--moment TEXT] [--cpus A,B]
                          [--keep FOLDER] TICK...

Run it on an X server (--cpus pins the game as in frames.py). --keep keeps the
pictures and, for each pair that differs, a picture of where.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import frames  # noqa: E402


def shot(build, m, tick, out, fresh, cpus):
    folder = frames.prepare(build, m["settings"], (1280, 720), m["sets"])
    try:
        env = {"KK_SEED": str(m["seed"]), "KK_SCRIPT": frames.script_file(folder, m["script"]),
               "KK_QUIT_AFTER_TICKS": str(tick + 3), "KK_SHOT": f"{tick}:{out}"}
        if fresh:
            env["KK_DRAW_FRESH"] = "1"
        frames.run_game(folder, env, cpus=cpus)
    finally:
        shutil.rmtree(folder)


def differing(a, b, where):
    r = subprocess.run(["compare", "-metric", "AE", a, b, where], capture_output=True, text=True)
    return r.stderr.strip().split()[0] if r.stderr.strip() else "?"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("ticks", type=int, nargs="+")
    parser.add_argument("--build", default=os.path.join(frames.HERE, "..", "..", "build-release"))
    parser.add_argument("--moment", default="15x15x20 filling 10, playing")
    parser.add_argument("--cpus")
    parser.add_argument("--keep")
    o = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("shots.py: run it on an X server")
    m = next(m for m in frames.MOMENTS if o.moment in m["name"])
    folder = o.keep or tempfile.mkdtemp(prefix="kk_shots_")
    os.makedirs(folder, exist_ok=True)
    print(f"{m['name']}: pixels that differ, kept against fresh")
    for tick in o.ticks:
        kept, fresh = (os.path.join(folder, f"{tick}-{kind}.png") for kind in ("kept", "fresh"))
        shot(o.build, m, tick, kept, False, o.cpus)
        shot(o.build, m, tick, fresh, True, o.cpus)
        print(f"tick {tick:6}: {differing(kept, fresh, os.path.join(folder, f'{tick}-where.png'))}",
              flush=True)
    if not o.keep:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
