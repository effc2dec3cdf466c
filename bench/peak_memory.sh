#!/usr/bin/env bash
# Lumo's peak resident memory on a sphere field (default 100,000 spheres, bench/sphere_field.h)
# at 1920 x 1080 on 1 thread and on THREADS threads (default 15), against the same scene read
# and indexed with a 1 x 1 picture on one thread: what tracing adds, and what each further
# thread adds, in KiB.
#
#   bench/peak_memory.sh [path/to/lumo] [spheres] [threads]
set -euo pipefail
cd "$(dirname "$0")/.."
lumo=${1:-build/dos/lumo}
count=${2:-100000}
threads=${3:-15}
make_scenes=build/bench/lumo_make_sphere_scenes
source bench/programs.sh
need_programs "$lumo" "$make_scenes"
sphere_field "$make_scenes" "$count"
# peak SIZE THREADS: the peak resident set in KiB.
peak() {
    /usr/bin/time -f '%M' -o "$out/rss" "$lumo" "$scene" -x"$1" -y"$2" -j"$3" \
        -o"$out/picture.tga" >/dev/null
    cat "$out/rss"
}
base=$(peak 1 1 1)
one=$(peak 1920 1080 1)
many=$(peak 1920 1080 "$threads")
printf '%d spheres: peak RSS KiB: read and indexed %d; traced on 1 thread %d (+%d); on %d threads %d (+%d, %d a thread beyond the first)\n' \
    "$count" "$base" "$one" $((one - base)) "$threads" "$many" $((many - base)) \
    $(((many - one) / (threads - 1)))
