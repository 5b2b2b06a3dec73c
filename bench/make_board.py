#!/usr/bin/env python3
"""Makes a synthetic board: AREAS x FILES listed files, a share of names listed in 2-4 areas.

usage: make_board.py DIR AREAS FILES_PER_AREA [--layout upper|drive|host]
                     [--files all|copies|none] [--varied] [--share 0.2] [--seed 1]

Layouts of the AREA lines (the folders on disk follow them):
  upper  AREA AREA0000            upper-case folders relative to DIR (the working directory)
  drive  AREA C:\\Bbs\\Files\\A0000  folders DIR/bbs/files/a0000, run with TWINCULL_DRIVE_C=DIR
  host   AREA DIR/files/a0000      absolute lower-case host paths
--files: which listed files exist on disk (all; only the names listed in several areas; none).
--varied: sizes, dates, lower-case and read-only copies, missing ones, other extensions,
version numbers, a missing area, one folder listed twice, an alternate list, LF-only lists.
Every file and folder gets a fixed date, so reports do not depend on the day they are made.
FLOOR.CFG lists the host folder of each area, one a line, for baseline_scan.
"""
import argparse
import os
import random

FIXED_TIME = 832334400  # 1996-05-17 12:00 UTC
DAY = 86400


def area_folder(root, layout, area):
    """The AREA line's directory and the host folder it names."""
    if layout == "upper":
        return f"AREA{area:04d}", os.path.join(root, f"AREA{area:04d}")
    if layout == "drive":
        return f"C:\\Bbs\\Files\\A{area:04d}", os.path.join(root, "bbs", "files", f"a{area:04d}")
    host = os.path.join(os.path.abspath(root), "files", f"a{area:04d}")
    return host, host


def shared_names(args, rng):
    count = max(1, args.areas * args.files // 10)
    if not args.varied:
        # Names of at most 8.3 however many: past 99,999 DUP would need a ninth character.
        return [f"DUP{i:05d}.ZIP" if i < 100000 else f"D{i:07d}.ZIP" for i in range(count)]
    names = []
    for i in range(count):
        kind = i % 10
        if kind == 7:
            names.append(f"V{i:05d}{rng.choice(['1', '2', '3', '10'])}{rng.choice(['', 'A', 'G'])}.ZIP"[-12:])
        elif kind == 8:
            names.append(f"NOEXT{i:05d}")
        else:
            names.append(f"DUP{i:05d}.{rng.choice(['ZIP', 'ZIP', 'ZIP', 'ARJ', 'TXT'])}")
    return names


def content_of(name, rng, varied):
    size = 1 + len(name) % 7
    if varied:
        roll = rng.random()
        if roll < 0.15:
            return b""
        if roll < 0.3:
            size += rng.randint(1, 3)
        elif roll < 0.4:
            return (name.lower() * size).encode()
    return (name * size).encode()


def write_file(folder, name, rng, args, stamps):
    disk_name = name.lower() if args.varied and rng.random() < 0.2 else name
    path = os.path.join(folder, disk_name)
    with open(path, "wb") as f:
        f.write(content_of(name, rng, args.varied))
    when = FIXED_TIME - (rng.randint(0, 3) * 200 * DAY if args.varied else 0)
    stamps.append((path, when))
    if args.varied and rng.random() < 0.1:
        os.chmod(path, 0o444)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir")
    parser.add_argument("areas", type=int)
    parser.add_argument("files", type=int)
    parser.add_argument("--layout", choices=["upper", "drive", "host"], default="upper")
    parser.add_argument("--files", dest="which", choices=["all", "copies", "none"], default="all")
    parser.add_argument("--varied", action="store_true")
    parser.add_argument("--share", type=float, default=0.2, help="share of entries that are copies")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    os.makedirs(args.dir, exist_ok=True)
    shared = shared_names(args, rng)
    # The varied board leaves every test to the switches of the run.
    config = ["; synthetic board"] + ([] if args.varied else ["CHECKSIZE", "SAMEDATE"])
    floor = []
    stamps = []
    folders = []
    for area in range(args.areas):
        written, folder = area_folder(args.dir, args.layout, area)
        os.makedirs(folder, exist_ok=True)
        folders.append(folder)
        config.append(f"AREA {written}")
        floor.append(folder if args.layout != "upper" else written)
        lines = []
        for entry in range(args.files):
            copy = rng.random() < args.share
            name = rng.choice(shared) if copy else f"A{area:03d}{entry:04d}.ZIP"[-12:]
            listed = name.lower() if args.varied and rng.random() < 0.05 else name
            lines.append(f"{listed:<12} Synthetic file {entry} of area {area}")
            if args.varied and rng.random() < 0.02:
                lines.append(f"{listed:<12} Synthetic file {entry} of area {area} again")
            if entry % 5 == 0:
                lines.append(" " * 31 + "| a continuation line")
            missing = args.varied and rng.random() < 0.05
            if (args.which == "all" or (args.which == "copies" and copy)) and not missing:
                write_file(folder, name, rng, args, stamps)
        ending = "\n" if args.varied and area % 7 == 3 else "\r\n"
        list_name = "FILES.BBS"
        if args.varied and area == 2:
            list_name = "ALT.LST"
            config[-1] += f" {written}{'/' if args.layout == 'host' else chr(92)}{list_name}"
        with open(os.path.join(folder, list_name), "w", newline="") as f:
            f.write("".join(line + ending for line in lines))
    if args.varied:
        # An area whose folder is gone, and one folder listed by two areas.
        config.append("AREA " + area_folder(args.dir, args.layout, args.areas)[0])
        floor.append(area_folder(args.dir, args.layout, args.areas)[1])
        config.append("AREA " + area_folder(args.dir, args.layout, 1)[0])
        floor.append(floor[1])
    for path, when in stamps:
        os.utime(path, (when, when))
    for area, folder in enumerate(folders):
        when = FIXED_TIME - (area % 5 * 30 * DAY if args.varied else 0)
        os.utime(folder, (when, when))
    with open(os.path.join(args.dir, "TWINCULL.CFG"), "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in config))
    with open(os.path.join(args.dir, "FLOOR.CFG"), "w") as f:
        f.write("".join(line + "\n" for line in floor))


if __name__ == "__main__":
    main()
