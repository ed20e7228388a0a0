#!/usr/bin/env python3
"""Measures whole kinsheet-cli runs: wall time and peak resident memory (from /usr/bin/time -v),
the median of several runs, with the programs given taken in turn so that they see the same
machine. Each program gets per-user folders of its own under the work folder.
    measure_cli.py --runs 5 --work /tmp/m --cli old=/path/old-cli --cli new=/path/new-cli \
        -- import file.ged
"""
import argparse
import os
import re
import statistics
import subprocess
import sys


def folders(work, name):
    root = os.path.join(work, "home-" + name)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for key, sub in (("XDG_RUNTIME_DIR", "runtime"), ("XDG_CONFIG_HOME", "config"),
                     ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"), ("HOME", "home")):
        path = os.path.join(root, sub)
        os.makedirs(path, exist_ok=True)
        env[key] = path
    os.chmod(env["XDG_RUNTIME_DIR"], 0o700)
    return env


def run(cli, args, env):
    done = subprocess.run(["/usr/bin/time", "-v", cli] + args, env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit("%s failed:\n%s" % (cli, done.stderr[-2000:]))
    wall = re.search(r"Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):([\d.]+)", done.stderr)
    hours, minutes, seconds = wall.groups()
    secs = int(hours or 0) * 3600 + int(minutes) * 60 + float(seconds)
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr).group(1))
    return secs, rss / 1024.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--work", required=True)
    parser.add_argument("--cli", action="append", required=True, help="NAME=PATH")
    parser.add_argument("args", nargs="+")
    a = parser.parse_args()
    programs = [c.split("=", 1) for c in a.cli]
    envs = {name: folders(a.work, name) for name, _ in programs}
    results = {name: [] for name, _ in programs}
    for _ in range(a.runs):
        for name, cli in programs:
            results[name].append(run(cli, a.args, envs[name]))
    for name, _ in programs:
        times = [t for t, _ in results[name]]
        rss = [m for _, m in results[name]]
        print("%-8s median %.2f s (%s)  peak RSS median %.0f MB (%s)" % (
            name, statistics.median(times), " ".join("%.2f" % t for t in times),
            statistics.median(rss), " ".join("%.0f" % m for m in rss)))


if __name__ == "__main__":
    main()
