#!/usr/bin/env bash
# Times the upload check (twincull --check FILE) against a report-only run of the same board,
# on synthetic boards in the three layouts of AREA lines, and prints the table of
# bench/README.md.
# usage: bench/check_bench.sh [BUILD_DIR] [RUNS]   (RUNS alternating runs of each, default 9)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-9}
work=/tmp/twincull-check-bench-$$
mkdir "$work"
trap 'rm -rf "$work"' EXIT
board=$work/board
results=$work/results

# Seconds of wall clock, peak resident KiB (the largest of the program and its children) and
# seconds of processor (user and system) of one run, then its exit code.
measure() {
  local code=0
  (cd "$board" && TWINCULL_DRIVE_C="$board" /usr/bin/time -f "%e %M %U %S" -o "$work/time" "$@" >"$work/out" 2>&1 </dev/null) || code=$?
  # time puts "Command exited with non-zero status N" before its figures.
  echo "$(tail -n 1 "$work/time") $code"
}

for size in "200 500 all" "1000 1000 copies"; do
  set -- $size
  for layout in upper drive host; do
    rm -rf "$board"
    python3 "$here/make_board.py" "$board" "$1" "$2" --files "$3" --layout "$layout"
    # An upload that the board lists twice or so (the same bytes and date as its copies), and
    # one that it does not list.
    mkdir "$board/upload"
    copy=$(find "$board" -iname 'dup00042.zip' -type f | head -n 1)
    cp -p "$copy" "$board/upload/dup00042.zip"
    cp -p "$copy" "$board/upload/new00042.zip"
    label="$1x$2-$layout"
    for ((i = 0; i < runs; ++i)); do
      echo "$label run $(measure "$build/twincull/twincull" -GO)" >>"$results"
      echo "$label listed $(measure "$build/twincull/twincull" --check upload/dup00042.zip)" >>"$results"
      echo "$label new $(measure "$build/twincull/twincull" --check upload/new00042.zip)" >>"$results"
    done
    echo "$label: $(grep -c ' dupe of ' "$board/TWINCULL.RPT" || true) pairs reported by the run;" \
         "the check of the listed upload says:" >&2
    (cd "$board" && TWINCULL_DRIVE_C="$board" "$build/twincull/twincull" --check upload/dup00042.zip >&2) || true
  done
done

python3 - "$results" <<'EOF2'
import statistics
import sys

rows = {}
for line in open(sys.argv[1]):
    label, who, seconds, kib, user, system, code = line.split()
    entry = rows.setdefault(label, {})
    runs = entry.setdefault(who, {"s": [], "cpu": [], "kib": [], "codes": set()})
    runs["s"].append(float(seconds))
    runs["cpu"].append(float(user) + float(system))
    runs["kib"].append(int(kib))
    runs["codes"].add(int(code))

median = statistics.median
print("| board | layout | report-only run (s) | check, listed upload (s) | ratio | check, new upload (s) | ratio | processor ratio (listed) | peak memory run / check (MiB) | check exit codes |")
print("|---|---|---|---|---|---|---|---|---|---|")
for label, entry in rows.items():
    size, layout = label.split("-")
    run, listed, new = entry["run"], entry["listed"], entry["new"]
    base = median(run["s"])
    cpu = median(listed["cpu"]) / max(median(run["cpu"]), 0.01)
    codes = "/".join(str(c) for c in sorted(listed["codes"] | new["codes"]))
    print(f"| {size} | {layout} | {base:.2f} | {median(listed['s']):.3f} | {median(listed['s']) / base:.3f} | "
          f"{median(new['s']):.3f} | {median(new['s']) / base:.3f} | {cpu:.3f} | "
          f"{max(run['kib']) / 1024:.1f} / {max(listed['kib'] + new['kib']) / 1024:.1f} | {codes} |")
EOF2
