#!/usr/bin/env bash
# Seconds to steady state of the example sites' spin-up runs (examples/*/*_spinup.ini) for
# each soil water method: the spin-up years the run needed, the best wall time of REPEAT runs
# and the cost of one spin-up year (wall time over spin-up years).
#
#     bench/spinup_sites.sh                  # every site under examples/
#     bench/spinup_sites.sh ch_lae           # one site
#     REPEAT=5 bench/spinup_sites.sh         # more runs per case (default 3)
#     ZAN_BIN=/path/to/pointzan bench/spinup_sites.sh
set -euo pipefail

repeat=${REPEAT:-3}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bin=${ZAN_BIN:-$root/build/release/pointzan}
[[ -n ${ZAN_BIN:-} ]] || build_release pointzan
[[ -x $bin ]] || { echo "no program at $bin" >&2; exit 1; }

methods=("0 Richards" "1 tipping+diffusion" "2 tipping")
printf '%-8s %-18s %8s %9s %11s\n' site method spinyrs best_s ms_per_year
for site in "${sites[@]}"; do
    src=$root/examples/$site
    ini=${site}_spinup.ini
    if [[ ! -f $src/$ini ]]; then
        # Example folders that are not a site of their own (the ensemble) have no spin-up INI;
        # a site named on the command line must have one.
        (($# > 0)) && { echo "no $src/$ini" >&2; exit 1; }
        echo "$site: no spin-up INI, skipped" >&2
        continue
    fi
    epc=$(section_value "$src/$ini" EPC_FILE 1)
    prefix=$(section_value "$src/$ini" OUTPUT_CONTROL 1)
    for m in "${methods[@]}"; do
        flag=${m%% *}
        name=${m#* }
        case_dir=$work/$site-$flag
        mkdir -p "$case_dir/out"
        find "$src" -maxdepth 1 -type f -exec cp {} "$case_dir/" \;
        set_epc_line "$case_dir/$epc" 8 "$flag"
        if ! t=$(best_time "$case_dir" "$ini"); then
            echo "$site: spin-up failed (SHCM_flag $flag)" >&2
            exit 1
        fi
        years=$(awk '$1 == "spinyears" { print $3 }' "$case_dir/$prefix.log")
        awk -v s="$site" -v n="$name" -v y="$years" -v t="$t" \
            'BEGIN { printf "%-8s %-18s %8d %9.2f %11.3f\n", s, n, y, t / 1e9, t / 1e6 / y }'
    done
done
