#!/usr/bin/env bash
# Lumo against POV-Ray 3.7 on the same sphere fields (bench/sphere_field.h; POV-Ray's twin of
# each scene is written by lumo_make_sphere_scenes --pov): the same camera rays, spheres,
# floor, light and mirrors, one thread each, at 1920 x 1080 without antialiasing, at 5 objects
# (4 spheres and the floor), 1,000, 10,000, 100,000 and 999,999. Each program runs as a whole
# process (reading the scene included), RUNS times (default 3); the medians of CPU time (user
# plus system) and wall time are printed, with POV-Ray's over lumo's.
#
#   bench/compare_povray.sh [path/to/lumo] [width] [height] [count...]
set -euo pipefail
cd "$(dirname "$0")/.."
lumo=${1:-build/dos/lumo}
width=${2:-1920}
height=${3:-1080}
shift $(($# < 3 ? $# : 3))
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(4 1000 10000 100000 999999)
runs=${RUNS:-3}
make_scenes=build/bench/lumo_make_sphere_scenes
source bench/programs.sh
need_programs "$lumo" "$make_scenes"
command -v povray >/dev/null || {
    echo "no povray (bash scripts/setup installs it)" >&2
    exit 1
}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# median_times RUNS PROGRAM ARGS...: "cpu wall", the medians of the runs, in seconds.
median_times() {
    local n=$1
    shift
    : >"$out/times"
    for ((run = 0; run < n; ++run)); do
        /usr/bin/time -f '%U %S %e' -o "$out/time" "$@" >/dev/null 2>&1 </dev/null
        awk '{ printf "%.3f %.3f\n", $1 + $2, $3 }' "$out/time" >>"$out/times"
    done
    local m=$(((n + 1) / 2))
    echo "$(cut -d' ' -f1 "$out/times" | sort -g | sed -n "${m}p")" \
        "$(cut -d' ' -f2 "$out/times" | sort -g | sed -n "${m}p")"
}

printf '%-8s %10s %10s %10s %10s %9s %9s\n' objects "lumo cpu" "lumo wall" "pov cpu" \
    "pov wall" "cpu x" "wall x"
for count in "${counts[@]}"; do
    "$make_scenes" --pov "$out" "$count" >/dev/null
    read -r lcpu lwall < <(median_times "$runs" "$lumo" "$out/spheres-$count.sc" \
        -x"$width" -y"$height" -j1 -o"$out/lumo.tga")
    read -r pcpu pwall < <(median_times "$runs" povray +I"$out/spheres-$count.pov" \
        +O"$out/pov.png" +W"$width" +H"$height" +WT1 -D -A +FN -GA)
    awk -v n=$((count + 1)) -v lc="$lcpu" -v lw="$lwall" -v pc="$pcpu" -v pw="$pwall" \
        'BEGIN { printf "%-8d %10.3f %10.3f %10.3f %10.3f %9.2f %9.2f\n", n, lc, lw, pc, pw,
                 pc / lc, pw / lw }'
    rm -f "$out"/spheres-"$count".*
done
