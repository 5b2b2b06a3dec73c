#!/usr/bin/env bash
# Times an unattended report-only run against the floor of the same work, on synthetic boards.
# usage: bench/scan_bench.sh [BUILD_DIR]   (sizes: 200x500 with files, 1000x1000 lists only)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds and peak resident KiB of one command run in the board's folder.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1 </dev/null
  cat "$work/time"
}

for size in "200 500" "1000 1000 --lists-only"; do
  set -- $size
  board="$work/board-$1x$2"
  python3 "$here/make_board.py" "$board" "$@"
  cd "$board"
  read -r floor_s floor_kb < <(measure "$build/bench/baseline_scan")
  read -r run_s run_kb < <(measure "$build/twincull/twincull" -GO)
  pairs=$(grep -c ' dupe of ' TWINCULL.RPT || true)
  ratio=$(python3 -c "print(f'{$run_s / max($floor_s, 0.01):.2f}')")
  echo "$1 areas x $2 files: twincull ${run_s}s (${run_kb} KiB peak, $pairs pairs), floor ${floor_s}s, ratio $ratio"
  cd "$work"
  rm -rf "$board"
done
