#!/usr/bin/env bash
# Runs report-only scans on fixed synthetic boards (three AREA layouts, many switch sets) and
# saves their reports and logs, or compares them with ones saved before, byte for byte (only
# the time stamps of the report's first line and the log's date lines are masked).
# usage: bench/report_check.sh save|check REFERENCE_DIR [TWINCULL] [--quick]
#   save    writes the reports of TWINCULL (default build/twincull/twincull) to REFERENCE_DIR
#   check   runs TWINCULL and compares with REFERENCE_DIR; exit code 1 on any difference
#   --quick leaves out the 1,000 x 1,000 boards
# The boards live in a fixed folder (REPORT_CHECK_WORK, default /tmp/twincull-report-check),
# since the host-path layout writes absolute paths into the reports.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=$1
refs=$2
program=${3:-$here/../build/twincull/twincull}
quick=${4:-}
[[ $program == --quick ]] && { program=$here/../build/twincull/twincull; quick=--quick; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
work=${REPORT_CHECK_WORK:-/tmp/twincull-report-check}
export TZ=UTC
mkdir -p "$refs"
refs=$(cd "$refs" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One board, made fresh: NAME then make_board.py arguments.
make() {
  rm -rf "$work"
  mkdir -p "$work"
  python3 "$here/make_board.py" "$work" "$@"
}

# One report-only run on the current board: its reports saved under NAME.
run() {
  local name=$1
  shift
  (cd "$work" && rm -f TWINCULL.RPT RUN.LOG &&
    TWINCULL_DRIVE_C="$work" "$program" -GO -LRUN.LOG "$@" </dev/null >/dev/null)
  sed '1s/Report .*$/Report <time>/' "$work/TWINCULL.RPT" >"$out/$name.rpt"
  sed -E 's/^[A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\r?$/<time>/' "$work/RUN.LOG" >"$out/$name.log"
}

for layout in upper drive host; do
  make 12 60 --varied --share 0.4 --layout "$layout"
  for switches in "" "-Z -D" "-E" "-V" "-Z -F" "-F" "-KO" "-KN -Z" "-KOD" "-KND" "-1" "-E -V -D" "-!"; do
    # shellcheck disable=SC2086
    run "varied-$layout${switches// /}" $switches
  done
  make 200 500 --layout "$layout"
  run "200x500-$layout-ZD" -Z -D
  run "200x500-$layout-ZF" -Z -F
  if [[ $quick != --quick ]]; then
    make 1000 1000 --files copies --layout "$layout"
    run "1000x1000-$layout-ZD" -Z -D
  fi
done
rm -rf "$work"

if [[ $mode == save ]]; then
  cp "$out"/* "$refs/"
  echo "saved $(ls "$out" | wc -l) reports and logs to $refs"
  exit 0
fi
failed=0
for file in "$out"/*; do
  name=$(basename "$file")
  if ! cmp -s "$file" "$refs/$name"; then
    echo "DIFFERS: $name"
    diff "$refs/$name" "$file" | head -5 || true
    failed=1
  fi
done
[[ $failed == 0 ]] && echo "all $(ls "$out" | wc -l) reports and logs are identical"
exit $failed
