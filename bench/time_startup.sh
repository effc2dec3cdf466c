#!/usr/bin/env bash
# Lumo's start-up on a big sphere field (default 999,999 spheres, bench/sphere_field.h): the
# whole process of a 1 x 1 picture on all cores, that is starting, reading the scene and
# building the index (tracing one pixel is nothing beside them). Prints the median and the
# range of RUNS runs (default 5) of wall time, and the scene file's size.
#
#   bench/time_startup.sh [path/to/lumo] [spheres]
set -euo pipefail
cd "$(dirname "$0")/.."
lumo=${1:-build/dos/lumo}
count=${2:-999999}
runs=${RUNS:-5}
make_scenes=build/bench/lumo_make_sphere_scenes
source bench/programs.sh
need_programs "$lumo" "$make_scenes"
sphere_field "$make_scenes" "$count"
# Read once before timing, so that every run finds the file in the page cache.
"$lumo" "$scene" -x1 -y1 -o"$out/one.tga" >/dev/null
for ((run = 0; run < runs; ++run)); do
    /usr/bin/time -f '%e' -o "$out/time" "$lumo" "$scene" -x1 -y1 -o"$out/one.tga" >/dev/null
    cat "$out/time"
done | sort -g >"$out/walls"
printf '%d spheres (%d bytes): start-up wall s median %s, min %s, max %s (%d runs, %d cores)\n' \
    "$count" "$(stat -c %s "$scene")" "$(sed -n "$(((runs + 1) / 2))p" "$out/walls")" \
    "$(head -1 "$out/walls")" "$(tail -1 "$out/walls")" "$runs" "$(nproc)"
