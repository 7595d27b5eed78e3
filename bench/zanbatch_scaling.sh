#!/usr/bin/env bash
# zanbatch on the example sites: site-years per second at 1, 2, 4, ... all cores and the
# parallel efficiency; the fixed cost of a run in-process against one pointzan process per run;
# mpirun with 1, 2 and 4 ranks. Normal runs from the INI files' initial state, every soil water
# method, all the sites' weather years.
#
#   bench/zanbatch_scaling.sh             # 270 rows (30 per site and method, interleaved)
#   ROWS_PER_CASE=20 bench/zanbatch_scaling.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${ZAN_BIN_DIR:-$root/build/release}"
[ -x "$bin/zanbatch" ] || { cmake --preset release >/dev/null && cmake --build "$root/build/release" -j4 >/dev/null; }
per_case="${ROWS_PER_CASE:-30}"
# A memory file system, where there is one, so that the figures are the program's, not the disk's.
work="$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")"
trap 'rm -rf "$work"' EXIT

declare -A ini=([ch_lae]=ch_lae.ini [fr_pue]=fr_pue.ini [solling]=solling.ini)
for site in ch_lae fr_pue solling; do
    mkdir -p "$work/$site/out"
    cp "$root/examples/$site/"*.ini "$root/examples/$site/"*.epc "$root/examples/$site/"*.met "$work/$site/"
done

# The table: every site x soil water method, ROWS_PER_CASE rows each; `years` = 1 cuts every
# run to one simulated year (the fixed cost of a run).
write_table() {
    local years="$1" out="$2"
    echo "id,ini,epc:8,ini:RESTART:1,ini:OUTPUT_CONTROL:1${years:+,ini:TIME_DEFINE:2}" > "$out"
    for k in $(seq 1 "$per_case"); do
        for site in ch_lae fr_pue solling; do
            for m in 0 1 2; do
                echo "${site}_m${m}_$k,$site/${ini[$site]},$m,0,out/${site}_m${m}_$k${years:+,$years}" >> "$out"
            done
        done
    done
}
write_table "" "$work/runs.csv"
write_table 1 "$work/one_year.csv"

site_years() { awk -F, 'NR > 1 && $2 == "ok" { s += $4 } END { print s }' "$1"; }
now() { date +%s.%N; }

cores="$(nproc)"
echo "zanbatch on $(wc -l < "$work/runs.csv") rows (examples x soil water methods), $cores cores"
# efficiency: site-years per second against j times the one-thread rate; cpu_efficiency: the
# CPU time of the one-thread batch against the CPU time at j threads (below 100 % only where the
# threads slow each other down, whatever else the machine runs).
echo "threads  seconds  site_years  site_years_per_s  efficiency  cpu_seconds  cpu_efficiency"
base=""
for j in 1 2 4 8 16 32 "$cores"; do
    [ "$j" -le "$cores" ] || continue
    case " ${done_j:-} " in *" $j "*) continue ;; esac
    done_j="${done_j:-} $j"
    t0="$(now)"
    cpu="$( { /usr/bin/time -f "%U %S" "$bin/zanbatch" --jobs "$j" "$work/runs.csv" >/dev/null; } 2>&1 | tail -1 | awk '{ print $1 + $2 }')"
    t1="$(now)"
    sy="$(site_years "$work/summary.csv")"
    rate="$(echo "$sy / ($t1 - $t0)" | bc -l)"
    [ -n "$base" ] || { base="$rate"; base_cpu="$cpu"; }
    printf "%7d  %7.2f  %10d  %16.0f  %9.0f %%  %11.2f  %13.0f %%\n" "$j" "$(echo "$t1 - $t0" | bc -l)" \
        "$sy" "$rate" "$(echo "100 * $rate / ($base * $j)" | bc -l)" "$cpu" \
        "$(echo "100 * $base_cpu / $cpu" | bc -l)"
done

echo
echo "fixed cost of a run (one simulated year, all soil water methods), one thread:"
n="$(($(wc -l < "$work/one_year.csv") - 1))"
t0="$(now)"; "$bin/zanbatch" --jobs 1 "$work/one_year.csv" >/dev/null; t1="$(now)"
inproc="$(echo "1000 * ($t1 - $t0) / $n" | bc -l)"
t0="$(now)"
for site in ch_lae fr_pue solling; do
    for m in 0 1 2; do
        # The same run as a file: RESTART line 1 = 0, TIME_DEFINE line 2 = 1.
        awk '/^[A-Z_]+$/ { sec = $1; n = -1 } { n++ }
             sec == "RESTART" && n == 1 { sub(/^[^ ]+/, "0") }
             sec == "TIME_DEFINE" && n == 2 { sub(/^[^ ]+/, "1") } { print }' \
            "$work/$site/${ini[$site]}" > "$work/$site/p.ini"
        for k in $(seq 1 "$per_case"); do
            (cd "$work/$site" && "$bin/pointzan" p.ini >/dev/null) || true
        done
    done
done
t1="$(now)"
proc="$(echo "1000 * ($t1 - $t0) / $n" | bc -l)"
printf "in-process: %.2f ms per run; one pointzan process per run: %.2f ms per run\n" "$inproc" "$proc"

if command -v mpirun >/dev/null; then
    echo
    echo "mpirun (threads per rank = cores / ranks):"
    echo "ranks  seconds  site_years_per_s"
    for r in 1 2 4; do
        export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
        t0="$(now)"
        # Without --bind-to none the launcher binds each process, and so all its threads, to
        # one core when it starts one or two processes.
        mpirun -n "$r" --oversubscribe --bind-to none --mca btl self,vader,tcp --mca btl_tcp_if_include lo \
            --mca oob_tcp_if_include lo "$bin/zanbatch" --jobs "$((cores / r))" "$work/runs.csv" >/dev/null || true
        t1="$(now)"
        printf "%5d  %7.2f  %16.0f\n" "$r" "$(echo "$t1 - $t0" | bc -l)" \
            "$(echo "$(site_years "$work/summary.csv") / ($t1 - $t0)" | bc -l)"
    done
fi
