#!/usr/bin/env bash
# Times the steps of a picture of very large scenes, each as a whole process (and the write and
# the index build by the step's own clock as well), with the peak memory of the process: the
# minimum, median and maximum of RUNS runs of each. For every count of spheres (the sphere field
# of the index benchmarks: COUNT spheres, a floor and a light, written by lumo_big_scene):
#
#   - the scene written as a binary file (and as YAML and JSON up to TEXT_UP_TO spheres);
#   - the scene read, from each file written;
#   - the spatial index built on all cores;
#   - a 1920 x 1080 picture with lumo (-j$THREADS, default one thread per core), and with
#     lumo-mpi on 2 ranks of -j$RANK_THREADS threads (default half the cores each), with the
#     peak memory of every rank; both pictures are checked to be the same bytes.
#
#   bench/time_big_scene.sh [RUNS] [COUNT...]      (default: 3 runs; 1000000 10000000)
#
# Environment: TEXT_UP_TO (default 1000000), THREADS, RANK_THREADS, WIDTH, HEIGHT, OUT (the
# folder for the scenes and pictures; default a new temporary one, removed at the end). The
# runs go one after another: a scene of 10,000,000 spheres takes some 5 GB in every process
# that reads it and some 7 GB with its index (the tracing threads share both), so lumo-mpi's
# two ranks on one host take some 14 GB together.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
shift $(($# > 0 ? 1 : 0))
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(1000000 10000000)
text_up_to=${TEXT_UP_TO:-1000000}
cores=$(nproc)
threads=${THREADS:-$cores}
rank_threads=${RANK_THREADS:-$(((cores + 1) / 2))}
width=${WIDTH:-1920}
height=${HEIGHT:-1080}
big=build/bench/lumo_big_scene
for program in "$big" build/dos/lumo build/mpi/lumo-mpi; do
    if [[ ! -x $program ]]; then
        echo "no program at '$program' (build it first: bash scripts/build)" >&2
        exit 1
    fi
done
if [[ $(id -u) -eq 0 ]]; then
    export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
fi
if [[ -n ${OUT:-} ]]; then
    out=$OUT
    mkdir -p "$out"
else
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi
mpirun=(mpirun --oversubscribe --bind-to none --mca btl self,vader
    --mca btl_vader_single_copy_mechanism none --mca oob_tcp_if_include lo)

# min, median and max of the numbers on standard input, one a line.
spread() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "-"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.3f / %.3f / %.3f", v[1], m, v[NR] }'
}

# Runs the command $runs times under /usr/bin/time; prints the label, the wall seconds and the
# peak memory in MB (min / median / max), and keeps the last run's output in $out/last.txt.
# With a pattern, the figure of "in N s" on the first line matching it is given as well.
measure() {
    local label=$1 pattern=$2
    shift 2
    local times=() peaks=() own=() i
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -f "%e %M" -o "$out/time.txt" "$@" >"$out/last.txt" 2>&1 || {
            echo "$label: the command failed:" >&2
            tail -5 "$out/last.txt" >&2
            return 1
        }
        read -r wall peak <"$out/time.txt"
        times+=("$wall")
        peaks+=("$(awk -v k="$peak" 'BEGIN { print k / 1024 }')")
        if [[ -n $pattern ]]; then
            own+=("$(grep -m1 "$pattern" "$out/last.txt" | sed -n 's/.* in \([0-9.]*\) s$/\1/p')")
        fi
    done
    printf '%-34s %-26s %-26s %s\n' "$label" "$(printf '%s\n' "${times[@]}" | spread)" \
        "$(printf '%s\n' "${peaks[@]}" | spread)" \
        "$([[ -n $pattern ]] && printf '%s\n' "${own[@]}" | spread)"
}

printf '%-34s %-26s %-26s %s\n' step "wall s (min/med/max)" "peak MB (min/med/max)" \
    "own clock s (min/med/max)"
for count in "${counts[@]}"; do
    stem=$out/spheres-$count
    endings=(.sc)
    ((count <= text_up_to)) && endings+=(.yaml .json)
    for ending in "${endings[@]}"; do
        measure "write $count $ending" "written" "$big" write "$out" "$count" "$ending"
    done
    for ending in "${endings[@]}"; do
        measure "read $count $ending" "read in" "$big" read "$stem$ending"
    done
    measure "index $count, $cores threads" "built on" "$big" index "$stem.sc" "$cores"
    picture=(-x"$width" -y"$height")
    measure "lumo $count -j$threads" "" build/dos/lumo "$stem.sc" "${picture[@]}" -j"$threads" \
        -o"$out/lumo.tga"
    # Every rank under its own clock: the peak of each.
    rm -f "$out"/rank-*.txt
    measure "lumo-mpi $count 2 x -j$rank_threads" "" "${mpirun[@]}" -n 2 sh -c \
        '/usr/bin/time -f "%M" -o "$0/rank-$OMPI_COMM_WORLD_RANK.txt" "$@"' "$out" \
        build/mpi/lumo-mpi "$stem.sc" "${picture[@]}" -j"$rank_threads" -o"$out/mpi.tga"
    for rank in 0 1; do
        awk -v r="$rank" '{ printf "  rank %s peak (last run): %.0f MB\n", r, $1 / 1024 }' \
            "$out/rank-$rank.txt"
    done
    cmp -s "$out/lumo.tga" "$out/mpi.tga" || { echo "the pictures of $count differ" >&2; exit 1; }
    rm -f "$stem".*
done
