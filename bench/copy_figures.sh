#!/usr/bin/env bash
# Figures of the kept copy: the copy of a complete result of SIZE MB (default 200) as a run
# makes it before emptying the result (KEEP-COPY, bench/keep_copy.cpp: the same code, alone)
# against `cp` of the same file, and the cost of the fsyncs (with fsync as it is and with a
# no-op fsync preloaded), for the copy and for a whole questionnaire run on a sample-size
# result. Wall times are medians; the file is in the page cache.
# Usage: copy_figures.sh QUESTIONNAIRE KEEP-COPY SAMPLE-BANK [SIZE-MB] [RUNS]
set -euo pipefail
program=$(realpath "$1") keep=$(realpath "$2") bank=$(realpath "$3") size_mb=${4:-200} runs=${5:-7}
work=$(mktemp -d "${TMPDIR:-$PWD}/copy-figures.XXXXXX")  # on the disk being measured
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY
cp "$bank" test-psy.txt

# A complete result: 80 code lines filling SIZE MB, the answers, the four score lines.
python3 - "$size_mb" > big.txt <<'PY'
import sys
size = int(sys.argv[1]) * 1024 * 1024
code = b"Q" + b"x" * (size // 80 - 10) + b"\r\n"
out = sys.stdout.buffer
for _ in range(80):
    out.write(code); out.write(b"1/2\r\n")
for label in (b"soumission intellectuelle :", b"intelligence correcte :", "vraie justice esp\u00e9r\u00e9e :".encode("cp850"),
              b"vraie intelligence (pourmille du maximum) :"):
    out.write(label + b"  100\r\n")
PY
for _ in $(seq 80); do printf '2\n1\n'; done > answers
"$program" < answers > /dev/null
cp resultat.txt small.txt

# A no-op fsync, preloaded into the program for the runs "without fsync".
printf '#include <unistd.h>\nint fsync(int fd) { (void)fd; return 0; }\n' > nofsync.c
cc -shared -fPIC -O2 -o nofsync.so nofsync.c

# median_ms SETUP COMMAND...: median wall time of COMMAND over $runs runs, SETUP run untimed before each.
median_ms() {
  python3 - "$runs" "$@" <<'PY'
import subprocess, sys, time, statistics
runs = int(sys.argv[1]); setup = sys.argv[2]; cmd = sys.argv[3:]
times = []
for _ in range(runs):
    subprocess.run(setup, shell=True, check=True)
    with open("answers", "rb") as i, open("/dev/null", "wb") as o:
        t = time.perf_counter(); subprocess.run(cmd, stdin=i, stdout=o, check=False); times.append(time.perf_counter() - t)
print("%.1f" % (statistics.median(times) * 1000))
PY
}

mkdir big
mv big.txt big/resultat.txt
sync
cat big/resultat.txt > /dev/null  # into the page cache
reset_big='rm -f big/resultat-precedent.txt copy.txt; sync'
cp_ms=$(median_ms "$reset_big" sh -c 'cd big && exec cp resultat.txt ../copy.txt')
cp_sync=$(median_ms "$reset_big" sh -c 'cd big && cp resultat.txt ../copy.txt && exec sync ../copy.txt')
run_big=$(median_ms "$reset_big" sh -c 'cd big && exec "$1" resultat.txt resultat-precedent.txt' sh "$keep")
run_big_off=$(median_ms "$reset_big" sh -c 'cd big && exec env LD_PRELOAD="$2" "$1" resultat.txt resultat-precedent.txt' sh "$keep" "$work/nofsync.so")
cmp big/resultat.txt big/resultat-precedent.txt  # the copy was made, whole
reset_small='cp small.txt resultat.txt'
sync_on=$(median_ms "$reset_small" "$program")
sync_off=$(median_ms "$reset_small" env LD_PRELOAD="$work/nofsync.so" "$program")
python3 - "$size_mb" "$cp_ms" "$cp_sync" "$run_big" "$run_big_off" "$sync_on" "$sync_off" <<'PY'
import sys
size, cp, cp_sync, big, big_off, on, off = sys.argv[1], *map(float, sys.argv[2:])
print(f"complete result of {size} MB, page cache warm, median of runs:")
print(f"  cp of the file                          {cp:8.1f} ms")
print(f"  kept copy, no-op fsync                  {big_off:8.1f} ms  = {big_off / cp:.2f} x cp")
print(f"  cp, then sync of the copy               {cp_sync:8.1f} ms")
print(f"  kept copy, fsync as it is               {big:8.1f} ms  = {big / cp_sync:.2f} x cp and sync")
print(f"whole run on a sample-size complete result:")
print(f"  with fsync                              {on:8.1f} ms")
print(f"  with a no-op fsync                      {off:8.1f} ms  (fsync cost {on - off:.1f} ms per run)")
PY
