#!/usr/bin/env python3
"""Makes a synthetic board: AREAS x FILES listed files, a share of names listed in 2-4 areas.

usage: make_board.py DIR AREAS FILES_PER_AREA [--lists-only] [--share 0.2] [--seed 1]
"""
import argparse
import os
import random


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir")
    parser.add_argument("areas", type=int)
    parser.add_argument("files", type=int)
    parser.add_argument("--lists-only", action="store_true", help="write the lists but not the files")
    parser.add_argument("--share", type=float, default=0.2, help="share of entries that are copies")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    os.makedirs(args.dir, exist_ok=True)
    shared = [f"DUP{i:05d}.ZIP" for i in range(max(1, args.areas * args.files // 10))]
    config = ["; synthetic board", "CHECKSIZE", "SAMEDATE"]
    for area in range(args.areas):
        folder = f"AREA{area:04d}"
        path = os.path.join(args.dir, folder)
        os.makedirs(path, exist_ok=True)
        config.append(f"AREA {folder}")
        lines = []
        for entry in range(args.files):
            if rng.random() < args.share:
                name = rng.choice(shared)
            else:
                name = f"A{area:03d}{entry:04d}.ZIP"[-12:]
            lines.append(f"{name:<12} Synthetic file {entry} of area {area}")
            if entry % 5 == 0:
                lines.append(" " * 31 + "| a continuation line")
            if not args.lists_only:
                with open(os.path.join(path, name), "wb") as f:
                    f.write((name * (1 + len(name) % 7)).encode())
        with open(os.path.join(path, "FILES.BBS"), "w", newline="") as f:
            f.write("".join(line + "\r\n" for line in lines))
    with open(os.path.join(args.dir, "TWINCULL.CFG"), "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in config))


if __name__ == "__main__":
    main()
