# Shared pieces of the benchmark scripts that run the example sites; sourced, not run. Sets
# `root` (the repository) and `sites` (the sites named on the command line, else every folder
# under examples/), makes a scratch folder `work` removed at exit, and defines the helpers below.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if (($# > 0)); then
    sites=("$@")
else
    sites=()
    for dir in "$root"/examples/*/; do
        sites+=("$(basename "$dir")")
    done
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Configures the release build if needed and builds the given targets.
build_release() { # target ...
    if [[ ! -f $root/build/release/CMakeCache.txt ]]; then
        (cd "$root" && cmake --preset release >/dev/null)
    fi
    (cd "$root" && cmake --build --preset release --target "$@" >/dev/null)
}

# The value of line `offset` after the line holding only `keyword` (offset 1: the next line).
section_value() { # file keyword offset
    awk -v key="$2" -v off="$3" '$1 == key && NF == 1 { at = NR } at && NR == at + off { print $1; exit }' "$1"
}

# Replaces the first token of EPC value line n (the file's line n + 1), keeping the comment.
set_epc_line() { # file n value
    awk -v line="$(($2 + 1))" -v val="$3" 'NR == line { sub(/^[^ \t]+/, val) } { print }' "$1" \
        >"$1.new" && mv "$1.new" "$1"
}

# The wall clock in nanoseconds.
now_ns() {
    if [[ -n ${EPOCHREALTIME:-} ]]; then
        local t=${EPOCHREALTIME/[.,]/}
        echo $((10#$t * 1000))
    else
        date +%s%N
    fi
}

# Best wall time (ns) of `repeat` runs of the program `bin` on the INI file in directory $1.
best_time() { # dir ini
    local best= start elapsed r
    for ((r = 0; r < repeat; ++r)); do
        start=$(now_ns)
        (cd "$1" && "$bin" "$2" >/dev/null) || return 1
        elapsed=$(($(now_ns) - start))
        if [[ -z $best ]] || ((elapsed < best)); then best=$elapsed; fi
    done
    echo "$best"
}
