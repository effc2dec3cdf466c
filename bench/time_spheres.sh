#!/usr/bin/env bash
# Times lumo on the random-sphere scenes (4, 10, 100, 1,000, 10,000 and 100,000 spheres over a
# tiled floor, one light; written by lumo_make_sphere_scenes) at 1920 x 1080: on one thread and
# on all cores, each the best of three runs, and the reading of each scene (a 2 x 2 picture, the
# best of three). Checks that both thread counts wrote the same picture.
#
# Given a second lumo that searches every object for every ray (one built before the index,
# say), it is timed on the same pictures up to 10,000 spheres, once each (a picture of 10,000
# spheres takes it minutes), and its pictures are compared with the first lumo's.
#
#   bench/time_spheres.sh [path/to/lumo] [path/to/plain/lumo] [width] [height]
set -euo pipefail
cd "$(dirname "$0")/.."
lumo=${1:-build/dos/lumo}
plain=${2:-}
width=${3:-1920}
height=${4:-1080}
make_scenes=build/bench/lumo_make_sphere_scenes
source bench/programs.sh
need_programs "$lumo" "$make_scenes" ${plain:+"$plain"}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
source bench/best_of.sh
"$make_scenes" "$out" >/dev/null

cores=$(nproc)
printf '%-8s %9s %9s %9s %11s %11s\n' spheres "read s" "-j1 s" "-j$cores s" "plain -j1 s" \
    "plain -j$cores s"
for count in 4 10 100 1000 10000 100000; do
    scene=$out/spheres-$count.sc
    size=(-x"$width" -y"$height")
    read=$(best_of 3 "$lumo" "$scene" -x2 -y2 -j1)
    t1=$(best_of 3 "$lumo" "$scene" "${size[@]}" -j1 -o"$out/one.tga")
    tN=$(best_of 3 "$lumo" "$scene" "${size[@]}" -o"$out/all.tga")
    if ! cmp -s "$out/one.tga" "$out/all.tga"; then
        echo "$count spheres: the pictures of -j1 and of all cores differ" >&2
        exit 1
    fi
    p1=-
    pN=-
    if [[ -n $plain && $count -le 10000 ]]; then
        p1=$(best_of 1 "$plain" "$scene" "${size[@]}" -j1 -o"$out/plain.tga")
        pN=$(best_of 1 "$plain" "$scene" "${size[@]}" -o"$out/plain.tga")
        if ! cmp -s "$out/one.tga" "$out/plain.tga"; then
            echo "$count spheres: the plain search drew another picture" >&2
            exit 1
        fi
    fi
    printf '%-8s %9s %9s %9s %11s %11s\n' "$count" "$read" "$t1" "$tN" "$p1" "$pN"
done
echo "($width x $height on $cores cores; a run includes start-up, scene reading, the index and the file)"
