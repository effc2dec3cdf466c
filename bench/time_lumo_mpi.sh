#!/usr/bin/env bash
# Times lumo-mpi on 1, 2, 4 and 8 ranks of this machine, each rank with as many threads as make
# ranks x threads the cores (rounded up), against lumo on all cores and lumo -j1, each the best
# of three runs. Prints the times, lumo's time over lumo-mpi's, and the parallel efficiency
# (lumo -j1's time over ranks x threads x the run's time), and checks that every run wrote
# lumo's picture.
#
#   bench/time_lumo_mpi.sh [scene] [width] [height] [more options, e.g. -s3]
set -euo pipefail
cd "$(dirname "$0")/.."
scene=${1:-samples/glass.sc}
width=${2:-1920}
height=${3:-1080}
shift $(($# < 3 ? $# : 3))
for program in build/dos/lumo build/mpi/lumo-mpi; do
    if [[ ! -x $program ]]; then
        echo "no $program (build it first: bash scripts/build)" >&2
        exit 1
    fi
done
if [[ $(id -u) -eq 0 ]]; then
    export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

source bench/best_of.sh

cores=$(nproc)
picture=(-x"$width" -y"$height" "$@")
t1=$(best_of 3 build/dos/lumo "$scene" "${picture[@]}" -j1 -o"$out/one.tga")
tN=$(best_of 3 build/dos/lumo "$scene" "${picture[@]}" -o"$out/all.tga")
cmp -s "$out/one.tga" "$out/all.tga" || { echo "lumo's pictures differ" >&2; exit 1; }
printf '%-22s %9s %12s %11s\n' run "wall s" "lumo / run" efficiency
awk -v t="$t1" 'BEGIN { printf "%-22s %9.3f\n", "lumo -j1", t }'
awk -v t="$tN" -v n="$tN" -v o="$t1" -v c="$cores" \
    'BEGIN { printf "%-22s %9.3f %12.2f %10.0f%%\n", "lumo -j" c, t, n / t, 100 * o / (c * t) }'
for ranks in 1 2 4 8; do
    threads=$(((cores + ranks - 1) / ranks))
    t=$(best_of 3 mpirun --bind-to none --oversubscribe -n "$ranks" build/mpi/lumo-mpi \
        "$scene" "${picture[@]}" -j"$threads" -o"$out/mpi.tga")
    cmp -s "$out/one.tga" "$out/mpi.tga" || { echo "$ranks ranks: another picture" >&2; exit 1; }
    awk -v r="$ranks" -v j="$threads" -v t="$t" -v n="$tN" -v o="$t1" \
        'BEGIN { printf "%-22s %9.3f %12.2f %10.0f%%\n", "lumo-mpi " r " x -j" j, t, n / t,
                 100 * o / (r * j * t) }'
done
echo "($scene, $width x $height${*:+ $*}, $cores cores; a run includes start-up and the file)"
