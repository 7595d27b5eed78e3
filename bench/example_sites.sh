#!/usr/bin/env bash
# Milliseconds per simulated site-year of the example sites: each site with each soil water
# method (SHCM_flag 0 Richards, 1 tipping bucket with diffusion, 2 tipping bucket without) and
# with and without the daily output file. Every case runs in a temporary copy of the site
# whose EPC line 8 and OUTPUT_CONTROL daily flag are changed; the wall time of the whole
# program (start, reading, simulating, writing) is taken as the best of REPEAT runs and divided
# by the simulated years. The same case cut to one simulated year gives the fixed cost of a
# run (start and reading the whole weather file), and the difference of the two the cost of
# one more simulated year.
#
# Usage: bench/example_sites.sh [site ...]     (default: every site under examples/)
# Environment: REPEAT (runs per case, default 10), ZAN_BIN (program, default the release build).
set -euo pipefail

repeat=${REPEAT:-10}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bin=${ZAN_BIN:-$root/build/release/pointzan}
[[ -n ${ZAN_BIN:-} ]] || build_release pointzan
[[ -x $bin ]] || { echo "no program at $bin" >&2; exit 1; }

# Replaces the first token of line `offset` after the keyword line, keeping the comment.
set_section_value() { # file keyword offset value
    awk -v key="$2" -v off="$3" -v val="$4" '
        $1 == key && NF == 1 { at = NR }
        at && NR == at + off { sub(/^[^ \t]+/, val) }
        { print }' "$1" >"$1.new" && mv "$1.new" "$1"
}

methods=("0 Richards" "1 tipping+diffusion" "2 tipping")
printf '%-8s %5s  %-18s %5s %9s %11s %9s %11s\n' \
    site years method daily best_ms ms_per_year fixed_ms ms_per_more
for site in "${sites[@]}"; do
    src=$root/examples/$site
    ini=$site.ini
    [[ -f $src/$ini ]] || { echo "no $src/$ini" >&2; exit 1; }
    years=$(section_value "$src/$ini" TIME_DEFINE 2)
    epc=$(section_value "$src/$ini" EPC_FILE 1)
    for m in "${methods[@]}"; do
        flag=${m%% *}
        name=${m#* }
        for daily in 1 0; do
            case_dir=$work/$site-$flag-$daily
            one_year=$work/$site-$flag-$daily-1
            mkdir -p "$case_dir/out" "$one_year/out"
            find "$src" -maxdepth 1 -type f -exec cp {} "$case_dir/" \;
            set_epc_line "$case_dir/$epc" 8 "$flag"
            set_section_value "$case_dir/$ini" OUTPUT_CONTROL 3 "$daily"
            # The normal run alone, from the INI's initial state (the spin-up is timed by
            # spinup_sites.sh).
            set_section_value "$case_dir/$ini" RESTART 1 0
            find "$case_dir" -maxdepth 1 -type f -exec cp {} "$one_year/" \;
            set_section_value "$one_year/$ini" TIME_DEFINE 2 1
            if ! all=$(best_time "$case_dir" "$ini") || ! one=$(best_time "$one_year" "$ini"); then
                echo "$site: run failed (SHCM_flag $flag, daily output $daily)" >&2
                exit 1
            fi
            awk -v s="$site" -v y="$years" -v n="$name" -v d="$daily" -v t="$all" -v o="$one" \
                'BEGIN { more = (y > 1) ? (t - o) / 1e6 / (y - 1) : 0;
                         printf "%-8s %5d  %-18s %5d %9.1f %11.3f %9.1f %11.3f\n",
                                s, y, n, d, t / 1e6, t / 1e6 / y, o / 1e6, more }'
        done
    done
done
