#!/usr/bin/env python3
"""Hostile runs of kinsheet-cli: damaged copies of charts, family files and GEDCOM files through
every command that reads them. Every run must end in success (0) or a clean error (1, or 2 for
a command line the command refuses); a signal, a sanitizer report or a run over the time limit
is a fault, and the input that caused it is kept in the output folder.

Usage: scripts/hostile-runs.py BUILD_DIR [--runs N] [--seed S] [--out DIR] [--timeout SECONDS]
The build may be the sanitizer build of ./test.sh (build-test): its reports count as faults.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "tests" / "data"
SHARED_GEDCOM = ROOT.parent / "shared" / "fixtures" / "gedcom"

CLEAN_EXITS = {0, 1, 2}
SANITIZER_EXIT = 99


def mutate(data: bytes, rng: random.Random) -> bytes:
    b = bytearray(data)
    if not b:
        return bytes(rng.randrange(256) for _ in range(rng.randrange(1, 64)))
    kind = rng.randrange(6)
    if kind == 0:  # flipped bits
        for _ in range(rng.randrange(1, 17)):
            i = rng.randrange(len(b))
            b[i] ^= 1 << rng.randrange(8)
    elif kind == 1:  # cut short
        del b[rng.randrange(len(b)):]
    elif kind == 2:  # random bytes over a stretch
        i = rng.randrange(len(b))
        for j in range(i, min(len(b), i + rng.randrange(1, 64))):
            b[j] = rng.randrange(256)
    elif kind == 3:  # a stretch repeated
        i = rng.randrange(len(b))
        n = rng.randrange(1, 512)
        b[i:i] = b[i:i + n] * rng.randrange(1, 8)
    elif kind == 4:  # a 32-bit number made huge or negative
        i = rng.randrange(max(1, len(b) - 4))
        b[i:i + 4] = rng.choice([b"\xff\xff\xff\x7f", b"\x00\x00\x00\x80", b"\xff\xff\xff\xff"])
    else:  # a stretch taken out
        i = rng.randrange(len(b))
        del b[i:i + rng.randrange(1, 256)]
    return bytes(b)


def commands(kind: str, path: str, out: str):
    if kind == "chart":
        return [
            ["info", path], ["info", path, "--json"], ["convert", path, out + ".ksc"],
            ["render", path, "--png", out + ".png", "--zoom", "400"], ["svg", path, out + ".svg"],
            ["emf", path, out + ".emf"], ["pdf", path, out + ".pdf", "--pages", "all"],
            ["print", path, "--to-pdf", out + "-p.pdf", "--pages", "all"],
            ["update", path, "-o", out + "-u.ksc"], ["pack", path, out + ".zip"],
        ]
    if kind == "family":
        return [
            ["family", path], ["family", path, "--json"], ["persons", path],
            ["person", path, "1"],
            ["chart", "--root", "1", "--pictures", path, "-o", out + ".ksc"],
            ["chart", "--kind", "wheel", "--root", "3", path, "-o", out + "-w.ksc"],
        ]
    return [
        ["import", path], ["import", path, "--json"],
        ["chart", "--root", "1", path, "-o", out + ".ksc"],
        ["chart", "--kind", "ancestral", "--root", "2", path, "-o", out + "-a.ksc"],
    ]


def seeds():
    charts = sorted(DATA.glob("*.ksc"))
    families = sorted(DATA.glob("*.fdb"))
    geds = []
    if SHARED_GEDCOM.is_dir():
        geds = sorted(p for p in SHARED_GEDCOM.rglob("*.ged") if p.stat().st_size < 200_000)
    return [("chart", p) for p in charts] + [("family", p) for p in families] + \
           [("gedcom", p) for p in geds]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--out", default="hostile-faults")
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()
    cli = Path(args.build).resolve() / "bin" / "kinsheet-cli"
    rng = random.Random(args.seed)
    inputs = seeds()
    if not inputs:
        sys.exit("no inputs found")
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = "exitcode=%d:detect_leaks=1" % SANITIZER_EXIT
    env["UBSAN_OPTIONS"] = "halt_on_error=1:exitcode=%d" % SANITIZER_EXIT
    faults = runs = 0
    outcomes = {}
    with tempfile.TemporaryDirectory() as work:
        env["KINSHEET_HOME"] = os.path.join(work, "home")
        for n in range(args.runs):
            kind, seed = rng.choice(inputs)
            damaged = Path(work) / ("in" + seed.suffix)
            damaged.write_bytes(mutate(seed.read_bytes(), rng))
            if kind == "family" and (DATA / "pics").is_dir() and not (Path(work) / "pics").exists():
                shutil.copytree(DATA / "pics", Path(work) / "pics")
            for command in commands(kind, str(damaged), os.path.join(work, "out")):
                runs += 1
                try:
                    r = subprocess.run([str(cli)] + command, env=env, cwd=work,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                       timeout=args.timeout)
                    code = r.returncode
                    err = r.stderr.decode(errors="replace")
                except subprocess.TimeoutExpired:
                    code, err = "timeout", ""
                outcomes[code] = outcomes.get(code, 0) + 1
                if code not in CLEAN_EXITS:
                    faults += 1
                    kept = out / ("fault-%d-%s%s" % (n, command[0], seed.suffix))
                    shutil.copy(damaged, kept)
                    (out / (kept.name + ".txt")).write_text(
                        "from %s\ncommand: %s\nexit: %s\n%s" % (seed.name, " ".join(command), code,
                                                               err[-4000:]))
                    print("FAULT", kept.name, command[0], code, flush=True)
    print("%d runs of %d damaged inputs: %s; %d faults" % (
        runs, args.runs, ", ".join("exit %s: %d" % kv for kv in sorted(outcomes.items(), key=str)),
        faults))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
