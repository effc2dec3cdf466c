#!/usr/bin/env bash
# Times lumo on every sample scene (default 640 x 480): on one thread (-j1) and on all cores,
# each the best of three runs. Prints both times, the speed-up and the primary rays (one per
# pixel) per second, and checks that both thread counts wrote the same picture.
#
#   bench/time_lumo.sh [path/to/lumo] [width] [height]
set -euo pipefail
cd "$(dirname "$0")/.."
lumo=${1:-build/dos/lumo}
width=${2:-640}
height=${3:-480}
if [[ ! -x $lumo ]]; then
    echo "no lumo at '$lumo' (build it first: bash scripts/build)" >&2
    exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
source bench/best_of.sh

cores=$(nproc)
pixels=$((width * height))
printf '%-10s %9s %9s %9s %12s %12s\n' scene "-j1 s" "-j$cores s" speed-up "rays/s -j1" \
    "rays/s -j$cores"
total1=0
totalN=0
for scene in samples/*.sc; do
    name=$(basename "$scene" .sc)
    t1=$(best_of 3 "$lumo" "$scene" -x"$width" -y"$height" -j1 -o"$out/$name-1.tga")
    tN=$(best_of 3 "$lumo" "$scene" -x"$width" -y"$height" -o"$out/$name-n.tga")
    if ! cmp -s "$out/$name-1.tga" "$out/$name-n.tga"; then
        echo "$name: the pictures of -j1 and of all cores differ" >&2
        exit 1
    fi
    total1=$(awk -v a="$total1" -v b="$t1" 'BEGIN { print a + b }')
    totalN=$(awk -v a="$totalN" -v b="$tN" 'BEGIN { print a + b }')
    awk -v n="$name" -v a="$t1" -v b="$tN" -v p="$pixels" \
        'BEGIN { printf "%-10s %9.3f %9.3f %8.1fx %12.0f %12.0f\n", n, a, b, a / b, p / a, p / b }'
done
awk -v a="$total1" -v b="$totalN" 'BEGIN { printf "%-10s %9.3f %9.3f %8.1fx\n", "all", a, b, a / b }'
echo "($width x $height on $cores cores; a run includes start-up, scene reading and the file)"
