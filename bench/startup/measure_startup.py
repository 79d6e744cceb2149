#!/usr/bin/env python3
"""Time from exec to the first frame on screen, and resident memory, of the windowed game.

Starts `tiptoe` RUNS times in fresh data folders on the display in $DISPLAY (an Xvfb of your own:
`Xvfb :57 -screen 0 1280x1024x24 &`), reads the line the game logs after its first swap (it
carries the monotonic clock's time) and compares it with the clock read just before the exec.
SETTLE seconds later (the title screen idles, the fonts, icons and sounds that follow the first
frame are loaded), VmRSS and VmHWM are read from /proc/PID/status, with /proc/PID/smaps_rollup,
and the game is asked to quit. Prints each run and the medians.

    bench/startup/measure_startup.py build/release/app/tiptoe --runs 9 -- --size 540x960

Arguments after `--` go to the game (default: --size 540x960).

    bench/startup/measure_startup.py NEW/tiptoe --against OLD/tiptoe --runs 9 -- --size 540x960

alternates the two builds run by run (old first), so that both meet the same load of the machine,
and prints the medians of each side.
"""
import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

FIRST_FRAME = re.compile(r"first frame shown .*monotonic clock ([0-9.]+) s")


def read_status(pid):
    fields = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                key, _, value = line.partition(":")
                if key in ("VmRSS", "VmHWM", "RssAnon", "RssFile", "RssShmem"):
                    fields[key] = int(value.split()[0]) / 1024.0
    except OSError:
        return None
    return fields


def read_rollup(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            return f.read()
    except OSError:
        return None


def run_once(tiptoe, game_args, settle, env):
    with tempfile.TemporaryDirectory(prefix="tiptoe-startup-") as data:
        command = [tiptoe, "--data-dir", data] + game_args
        start = time.monotonic()
        game = subprocess.Popen(command, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env)
        os.set_blocking(game.stderr.fileno(), False)
        first = None
        status = rollup = None
        log = b""
        while game.poll() is None:
            log += game.stderr.read() or b""
            if first is None:
                m = FIRST_FRAME.search(log.decode(errors="replace"))
                if m:
                    first = float(m.group(1)) - start
                    seen = time.monotonic()
            elif time.monotonic() - seen >= settle:
                status = read_status(game.pid)
                rollup = read_rollup(game.pid)
                game.send_signal(signal.SIGTERM)  # the game's quit path
                game.wait()
                break
            time.sleep(0.01)
        log += game.stderr.read() or b""
        if first is None or status is None:
            sys.exit("the game ended before its first frame and the settling time:\n" + log.decode(errors="replace"))
        return first, status, rollup, game.returncode


def measure(tiptoe, game_args, settle, run):
    first, status, rollup, code = run_once(tiptoe, game_args, settle, dict(os.environ))
    if code not in (0, -signal.SIGTERM):
        sys.exit(f"run {run}: {tiptoe} exited with {code}")
    print(f"run {run}: {tiptoe}: first frame {first * 1000:.0f} ms, VmRSS {status['VmRSS']:.1f} MiB, "
          f"VmHWM {status['VmHWM']:.1f} MiB (anon {status.get('RssAnon', 0):.1f}, "
          f"file {status.get('RssFile', 0):.1f}, shmem {status.get('RssShmem', 0):.1f})", flush=True)
    return first, status, rollup


def summary(label, results):
    firsts = [r[0] for r in results]
    rss = [r[1]["VmRSS"] for r in results]
    hwm = [r[1]["VmHWM"] for r in results]
    anon = [r[1].get("RssAnon", 0) for r in results]
    file = [r[1].get("RssFile", 0) for r in results]
    print(f"{label}median of {len(results)}: first frame {statistics.median(firsts) * 1000:.0f} ms "
          f"(min {min(firsts) * 1000:.0f}, max {max(firsts) * 1000:.0f}), "
          f"VmRSS {statistics.median(rss):.1f} MiB, VmHWM {statistics.median(hwm):.1f} MiB "
          f"(anon {statistics.median(anon):.1f}, file {statistics.median(file):.1f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tiptoe")
    parser.add_argument("--against", help="another tiptoe (the build before) run alternately with the first")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--settle", type=float, default=3.0,
                        help="seconds after the first frame at which the memory is read")
    parser.add_argument("--rollup", action="store_true", help="print smaps_rollup of the last run")
    argv = sys.argv[1:]
    game_args = argv[argv.index("--") + 1:] if "--" in argv else []
    args = parser.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    if "DISPLAY" not in os.environ:
        sys.exit("set DISPLAY to a virtual display of your own (Xvfb)")
    game_args = game_args or ["--size", "540x960"]
    new, old = [], []
    for i in range(args.runs):
        if args.against:
            old.append(measure(args.against, game_args, args.settle, i + 1))
        new.append(measure(args.tiptoe, game_args, args.settle, i + 1))
    if args.against:
        summary(f"{args.against}: ", old)
        summary(f"{args.tiptoe}: ", new)
    else:
        summary("", new)
    if args.rollup and new[-1][2]:
        print(new[-1][2])


if __name__ == "__main__":
    main()
