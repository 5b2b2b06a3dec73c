#!/usr/bin/env bash
# Times the file list's sort on its own: the program's (default workers, and one) against the
# system sort as a run started it before (`LC_ALL=C sort -S 1M`), on the file lists of the boards
# of scan_bench.sh (upper layout) at 1,000 x 1,000 and 4,940 x 2,000; prints a table.
# usage: bench/sort_bench.sh [BUILD_DIR] [RUNS]   (RUNS alternating runs of each, default 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-5}
work=/tmp/twincull-sort-bench-$$
mkdir "$work"
trap 'rm -rf "$work"' EXIT

# Seconds of wall clock, peak resident KiB and seconds of processor of one sort.
measure() {
  (cd "$work/sort" && /usr/bin/time -f "%e %M %U %S" -o "$work/time" "$@" >/dev/null 2>&1 </dev/null)
  cat "$work/time"
}

for size in "1000 1000" "4940 2000"; do
  set -- $size
  rm -rf "$work/board" "$work/sort"
  mkdir "$work/sort"
  python3 "$here/make_board.py" "$work/board" "$1" "$2" --files none --layout upper >/dev/null
  # The run's own file list, kept by a sort program that passes it on (named in upper case, as
  # the options give it).
  printf '#!/bin/sh\ntee %s | LC_ALL=C sort\n' "$work/list" >"$work/board/KEEP.SH"
  chmod +x "$work/board/KEEP.SH"
  (cd "$work/board" && TWINCULL_DRIVE_C="$work/board" "$build/twincull/twincull" -GO -Z -D \
    -S./KEEP.SH </dev/null >/dev/null 2>&1)
  rm -rf "$work/board"
  lines=$(wc -l <"$work/list")
  for ((i = 0; i < runs; ++i)); do
    echo "$1x$2 $lines system $(measure sh -c "LC_ALL=C sort -S 1M <'$work/list' >out")"
    echo "$1x$2 $lines program $(measure "$build/bench/sort_list_bench" "$work/list")"
    echo "$1x$2 $lines one $(TWINCULL_THREADS=1 measure "$build/bench/sort_list_bench" "$work/list")"
  done
done >"$work/results"

python3 - "$work/results" <<'PY'
import statistics
import sys

rows = {}
for line in open(sys.argv[1]):
    board, lines, who, seconds, kib, user, system = line.split()
    entry = rows.setdefault((board, lines), {})
    entry.setdefault(who, []).append((float(seconds), int(kib), float(user) + float(system)))

print("| board | lines | system sort (s) | program (s) | ratio | one worker (s) | ratio | "
      "peak memory system / program / one worker (MiB) |")
print("|---|---|---|---|---|---|---|---|")
for (board, lines), entry in rows.items():
    wall = {who: statistics.median(r[0] for r in runs) for who, runs in entry.items()}
    peak = {who: max(r[1] for r in runs) / 1024 for who, runs in entry.items()}
    print(f"| {board} | {int(lines):,} | {wall['system']:.2f} | {wall['program']:.2f} | "
          f"{wall['program'] / wall['system']:.2f} | {wall['one']:.2f} | "
          f"{wall['one'] / wall['system']:.2f} | "
          f"{peak['system']:.1f} / {peak['program']:.1f} / {peak['one']:.1f} |")
PY
