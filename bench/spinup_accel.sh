#!/usr/bin/env bash
# Accelerated against ordinary spin-up on the example sites (examples/*/*_spinup.ini), for each
# soil water method, each a one-row batch run (zanbatch --spinup ordinary|accelerated): spin-up
# years and seconds of both, the largest relative differences of
# their end states (soil carbon; every other carbon and nitrogen pool of the restart record
# that holds at least 1 g/m2 carbon or 0.01 g/m2 nitrogen, the growth-respiration reserve
# aside, with the mineral nitrogen of the layers on its own), and the annual GPP, NEE (as a
# difference in gC/m2/yr: it is near zero at steady state) and ET of the site's normal run
# started from either record.
#
#     bench/spinup_accel.sh                  # every site under examples/
#     bench/spinup_accel.sh ch_lae           # one site
#     METHODS="2" bench/spinup_accel.sh      # only some soil water methods (SHCM_flag values)
#     LONG_YEARS=3000 bench/spinup_accel.sh  # also the distance of both records to the state a
#                                            # normal run of about that many years (whole
#                                            # weather records) from the ordinary record ends at
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build=$root/build/release
build_release zanbatch pointzan
batch=$build/zanbatch
zan=$build/pointzan
read -r -a methods <<<"${METHODS:-0 1 2}"
long_years=${LONG_YEARS:-0}

# Differences of two restart records, named by the field list of the record's header.
compare_records() { # ordinary.rst accelerated.rst
    python3 - "$root/include/zan/output_records.h" "$1" "$2" <<'PY'
import re, struct, sys
hdr = open(sys.argv[1]).read()
body = hdr[hdr.index('struct restart_data_struct'):]
body = body[:body.index('\n};')]
names = []
for t, n in re.findall(r'^\s*(std::array<double, N_SOILLAYERS>|double|int)\s+(\w+)', body, re.M):
    names += [f'{n}[{i}]' for i in range(7)] if t.startswith('std') else [n]
def read(p):
    b = open(p, 'rb').read()
    assert len(b) == 8 * len(names), (p, len(b), len(names))
    return dict(zip(names, struct.unpack(f'<{len(names)}d', b)))
a, b = read(sys.argv[2]), read(sys.argv[3])
soil = lambda r: sum(r[f'soil{i}c'] for i in range(1, 5))
worst = {True: (0.0, '-'), False: (0.0, '-')} # by mineral nitrogen or not
for n in names:
    # Not pools of the steady state: rates, water, and the growth-respiration reserve, which
    # receives nothing once the initial state's reserve is spent and only decays.
    if n.startswith(('day_', 'annmax_', 'dsr', 'metyr', 'soilw', 'snoww', 'canopyw', 'gresp_')):
        continue
    nitrogen = n.endswith('n') or n.startswith(('sminn', 'retransn', 'npool'))
    if max(abs(a[n]), abs(b[n])) < (1e-5 if nitrogen else 1e-3):
        continue
    rel = abs(b[n] - a[n]) / max(abs(a[n]), 1e-300)
    mineral = n.startswith('sminn')
    if n not in [f'soil{i}c' for i in range(1, 5)] and rel > worst[mineral][0]:
        worst[mineral] = (rel, n)
print(f'{100 * (soil(b) - soil(a)) / soil(a):+.2f} {100 * worst[False][0]:.2f} {worst[False][1]} '
      f'{100 * worst[True][0]:.2f} {worst[True][1]}')
PY
}

# Mean annual GPP (log), NEE and ET (annual text file) of a normal run.
normal_results() { # dir prefix
    local gpp
    gpp=$(awk -F: '/Mean annual GPP sum/ { print $2 + 0 }' "$1/$2.log")
    awk -v g="$gpp" 'NF == 17 && $1 ~ /^[0-9]+$/ { et += $5; nee += $7; n++ }
        END { printf "%.1f %.2f %.1f\n", g, nee / n, et / n }' "$1/${2}_ann.txt"
}

printf '%-8s %-4s %7s %7s %6s %6s %5s %7s %7s %-18s %7s %-9s %6s %7s %6s\n' site SHCM ord_yrs \
    acc_yrs ord_s acc_s ratio soilC_% other_% worst_other sminn_% worst_sminn GPP_% NEE_gC ET_%
if ((long_years > 0)); then
    echo "then: soil carbon, worst other pool and worst mineral nitrogen of each record against" \
        "the end of the long run"
fi
for site in "${sites[@]}"; do
    src=$root/examples/$site
    spin_ini=${site}_spinup.ini
    [[ -f $src/$spin_ini ]] || { echo "$site: no spin-up INI, skipped" >&2; continue; }
    epc=$(section_value "$src/$spin_ini" EPC_FILE 1)
    spin_prefix=$(section_value "$src/$spin_ini" OUTPUT_CONTROL 1)
    record=$(section_value "$src/$spin_ini" RESTART 5)
    prefix=$(section_value "$src/$site.ini" OUTPUT_CONTROL 1)
    long_record=$(section_value "$src/$site.ini" RESTART 5)
    metyears=$(section_value "$src/$site.ini" TIME_DEFINE 1)
    for flag in "${methods[@]}"; do
        declare -A years=() secs=() norm=()
        for mode in ordinary accelerated; do
            dir=$work/$site-$flag-$mode
            mkdir -p "$dir/out"
            find "$src" -maxdepth 1 -type f -exec cp {} "$dir/" \;
            set_epc_line "$dir/$epc" 8 "$flag"
            printf 'id,ini\nspinup,%s\n' "$spin_ini" >"$dir/runs.csv"
            start=$(now_ns)
            "$batch" "$dir/runs.csv" --spinup "$mode" --jobs 1 >/dev/null 2>&1 ||
                { echo "$site: $mode spin-up failed (SHCM_flag $flag)" >&2; exit 1; }
            secs[$mode]=$(($(now_ns) - start))
            years[$mode]=$(awk '$1 == "spinyears" { print $3 }' "$dir/$spin_prefix.log")
            (cd "$dir" && "$zan" "$site.ini" >/dev/null) ||
                { echo "$site: normal run after the $mode spin-up failed" >&2; exit 1; }
            norm[$mode]=$(normal_results "$dir" "$prefix")
        done
        diff=$(compare_records "$work/$site-$flag-ordinary/$record" \
            "$work/$site-$flag-accelerated/$record")
        awk -v s="$site" -v f="$flag" -v yo="${years[ordinary]}" -v ya="${years[accelerated]}" \
            -v so="${secs[ordinary]}" -v sa="${secs[accelerated]}" -v d="$diff" \
            -v no="${norm[ordinary]}" -v na="${norm[accelerated]}" 'BEGIN {
                split(d, dd, " "); split(no, o, " "); split(na, a, " ");
                printf "%-8s %-4s %7d %7d %6.2f %6.2f %5.2f %7s %7s %-18s %7s %-9s %+6.2f %+7.1f %+6.2f\n",
                    s, f, yo, ya, so / 1e9, sa / 1e9, yo / ya, dd[1], dd[2], dd[3], dd[4], dd[5],
                    100 * (a[1] - o[1]) / o[1], a[2] - o[2], 100 * (a[3] - o[3]) / o[3] }'
        if ((long_years > 0)); then
            # The normal run from the ordinary record, over whole weather records, writing its
            # end state.
            dir=$work/$site-$flag-ordinary
            awk -v y=$(((long_years + metyears - 1) / metyears * metyears)) '
                $1 == "TIME_DEFINE" { t = NR } $1 == "RESTART" { r = NR }
                $1 == "OUTPUT_CONTROL" { o = NR }
                t && NR == t + 2 { sub(/^[^ \t]+/, y) } r && NR == r + 2 { sub(/^[^ \t]+/, 1) }
                o && (NR == o + 3 || NR == o + 4) { sub(/^[^ \t]+/, 0) } { print }' \
                "$dir/$site.ini" >"$dir/long.ini"
            (cd "$dir" && "$zan" long.ini >/dev/null) ||
                { echo "$site: long normal run failed" >&2; exit 1; }
            for mode in ordinary accelerated; do
                echo "    $mode: $(compare_records "$dir/$long_record" \
                    "$work/$site-$flag-$mode/$record")"
            done
        fi
    done
done
