#!/usr/bin/env bash
# Instructions of the output finiteness check: the Solling example (54 simulated years, tipping
# bucket, started from its INI state) with its 8 daily codes and with every output code as a
# daily code, each run under callgrind (instruction counts do not depend on the load of the
# machine). Give two builds of the program to compare them, for example one built with the
# check and one without.
#
# Usage: bench/output_check.sh PROGRAM [PROGRAM ...]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
(($# > 0)) || { echo "usage: $0 PROGRAM [PROGRAM ...]" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/examples/solling/solling.ini "$root"/examples/solling/solling.met \
    "$root"/examples/solling/beech.epc "$work"/
mkdir -p "$work/out"
cd "$work"
# Start from the INI state (RESTART line 1 = 0) rather than from the spin-up record.
awk '$1 == "RESTART" && NF == 1 { at = NR } at && NR == at + 1 { sub(/^[^ \t]+/, "0") } { print }' \
    solling.ini >example.ini
# The same run with every output code as a daily code.
codes=$(tail -n +2 "$root/docs/output_codes.csv" | cut -d, -f1)
awk -v n="$(echo "$codes" | wc -l)" -v codes="$codes" '
    $1 == "DAILY_OUTPUT" && NF == 1 { print; print n; print codes; skip = 1; next }
    skip && $1 == "ANNUAL_OUTPUT" { skip = 0; print ""; }
    !skip { print }' example.ini >all_codes.ini
years=$(awk '$1 == "TIME_DEFINE" && NF == 1 { at = NR } at && NR == at + 2 { print $1; exit }' example.ini)

printf '%-40s %-10s %14s %16s\n' program codes instructions per_site_year
for bin in "$@"; do
    for ini in example.ini all_codes.ini; do
        n=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bin" "$ini" 2>&1 |
            sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
        label=$([[ $ini == example.ini ]] && echo 8 || echo all)
        printf '%-40s %-10s %14s %16.0f\n' "$bin" "$label" "$n" "$(echo "$n / $years" | bc -l)"
    done
done
