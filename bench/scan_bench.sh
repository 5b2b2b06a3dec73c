#!/usr/bin/env bash
# Times unattended report-only runs against the floor of the same work, on synthetic boards in
# the three layouts of AREA lines, and prints the figures as the table of bench/README.md.
# usage: bench/scan_bench.sh [BUILD_DIR] [RUNS]   (RUNS alternating runs of each, default 9)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-9}
# Lower case throughout, so that the host layout's paths are lower case on disk.
work=/tmp/twincull-bench-$$
mkdir "$work"
trap 'rm -rf "$work"' EXIT
board=$work/board
results=$work/results

# Seconds of wall clock, peak resident KiB (the largest of the program and its sort) and
# seconds of processor (user and system, the sort included) of one run.
measure() {
  (cd "$board" && TWINCULL_DRIVE_C="$board" /usr/bin/time -f "%e %M %U %S" -o "$work/time" "$@" >/dev/null 2>&1 </dev/null)
  cat "$work/time"
}

# KIND LABEL then the floor's and the program's switches: RUNS runs of each, alternating.
compare() {
  local kind=$1 label=$2 floor_switch=$3
  shift 3
  for ((i = 0; i < runs; ++i)); do
    echo "$kind $label floor $(measure "$build/bench/baseline_scan" $floor_switch)" >>"$results"
    echo "$kind $label run $(measure "$build/twincull/twincull" -GO "$@")" >>"$results"
  done
  local pairs candidates
  pairs=$(grep -c ' dupe of ' "$board/TWINCULL.RPT" || true)
  candidates=$(cd "$board" && "$build/bench/baseline_scan" $floor_switch)
  echo "$kind $label: $pairs pairs reported; floor: $candidates" >&2
}

for size in "200 500 all" "1000 1000 copies"; do
  set -- $size
  for layout in upper drive host; do
    rm -rf "$board"
    python3 "$here/make_board.py" "$board" "$1" "$2" --files "$3" --layout "$layout"
    compare scan "$1x$2-$layout" "" -Z -D
    if [[ $1 == 200 ]]; then compare compare "$1x$2-$layout" -F -Z -F; fi
  done
done
# Lists without their files (an offline CD-ROM area, say): every copy a miss.
rm -rf "$board"
python3 "$here/make_board.py" "$board" 1000 1000 --files none --layout host
compare missing "1000x1000-host" "" -Z -D

python3 - "$results" <<'EOF'
import statistics
import sys

rows = {}
for line in open(sys.argv[1]):
    kind, label, who, seconds, kib, user, system = line.split()
    entry = rows.setdefault((kind, label), {"floor": [], "run": [], "floor cpu": [], "run cpu": [], "kib": []})
    entry[who].append(float(seconds))
    entry[who + " cpu"].append(float(user) + float(system))
    if who == "run":
        entry["kib"].append(int(kib))

median = statistics.median

print("| run | layout | twincull (s) | floor (s) | ratio | processor ratio | peak memory (MiB) |")
print("|---|---|---|---|---|---|---|")
for (kind, label), entry in rows.items():
    size, layout = label.split("-")
    run, floor = median(entry["run"]), median(entry["floor"])
    cpu = median(entry["run cpu"]) / max(median(entry["floor cpu"]), 0.01)
    what = {"scan": f"{size} -Z -D", "compare": f"{size} -Z -F", "missing": f"{size} -Z -D, no files"}[kind]
    print(f"| {what} | {layout} | {run:.2f} | {floor:.2f} | {run / max(floor, 0.01):.2f} | {cpu:.2f} | "
          f"{max(entry['kib']) / 1024:.1f} |")
print()
print("| layout | twincull growth 1000x1000 / 200x500 | floor growth | ratio of the two |")
print("|---|---|---|---|")
for layout in ["upper", "drive", "host"]:
    small, large = rows[("scan", f"200x500-{layout}")], rows[("scan", f"1000x1000-{layout}")]
    run_growth = median(large["run"]) / median(small["run"])
    floor_growth = median(large["floor"]) / median(small["floor"])
    print(f"| {layout} | {run_growth:.1f} | {floor_growth:.1f} | {run_growth / floor_growth:.2f} |")
EOF
