#!/usr/bin/env bash
# Times lumo-mpi on 1, 2, 4 and 8 test hosts (scripts/cluster: network namespaces, one rank a
# host, TCP between them), each host pinned to cores of its own, without delay and with 5 ms
# +- 1 ms on every packet between two hosts. The picture: 100,000 spheres at 1920 x 1080 with
# -s6 (about 14 s on one core here; -s5 is under the 10 s asked for). Every run's whole mpirun
# is timed, RUNS rounds of every case taking turns, so that the machine's other load falls on
# all of them alike; it prints min / median / max, the efficiency against one host with the same
# cores (the one-host median over hosts x the median) of the whole mpirun and of lumo-mpi's own
# run (each median less the MPI start-up's), the launch (mpirun of `true` on the same hosts), the
# MPI start-up (mpirun of `lumo-mpi --version`: the launch, MPI's start and end on every rank
# and one broadcast) and the set-up (lumo-mpi on a 2 x 2 picture of the scene: start-up, the
# scene sent to every rank, read and indexed), and the tracing's own efficiency (each median
# less its set-up). Checks that every picture is lumo -j1's. Needs root (the hosts are
# namespaces).
#
#   bench/time_cluster.sh [runs (3)] [cores per host (1)] [hosts ("1 2 4 8")]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
per_host=${2:-1}
read -r -a host_counts <<<"${3:-1 2 4 8}"
for program in build/dos/lumo build/mpi/lumo-mpi build/bench/lumo_make_sphere_scenes; do
    [[ -x $program ]] || { echo "no $program (build it first: bash scripts/build)" >&2; exit 1; }
done
why=$(scripts/cluster can) || { echo "no test hosts: $why" >&2; exit 1; }
most=0
for hosts in "${host_counts[@]}"; do ((hosts > most)) && most=$hosts; done
cores=$(nproc)
if ((most * per_host > cores)); then
    echo "$most hosts x $per_host cores: more than the $cores cores here" >&2
    exit 1
fi

out=$(mktemp -d)
name="lumobench$$"
made=()
finish() {
    local cluster
    for cluster in "${made[@]}"; do scripts/cluster down "$cluster"; done
    rm -rf "$out"
}
trap finish EXIT

build/bench/lumo_make_sphere_scenes "$out" 100000 >/dev/null
scene=$out/spheres-100000.sc
picture=(-x1920 -y1080 -s6)
lumo_mpi=$PWD/build/mpi/lumo-mpi

# Host i's cores: the last ones of the machine, per_host of them each.
core_lists() {
    local hosts=$1 i first lists=()
    for ((i = 0; i < hosts; i++)); do
        first=$((cores - most * per_host + i * per_host))
        lists+=("$(seq -s, "$first" $((first + per_host - 1)))")
    done
    (IFS=/; echo "${lists[*]}")
}

delays=("" "5+1")
for delay in "${delays[@]}"; do
    for hosts in "${host_counts[@]}"; do
        cluster="$name-${delay:+d}$hosts"
        cluster=${cluster//-/_}
        scripts/cluster up "$cluster" "$hosts" --cores "$(core_lists "$hosts")" \
            ${delay:+--delay "$delay"}
        made+=("$cluster")
    done
done

echo "load before: $(uptime)"
# The delay as the hosts see it, under this load: host 0 to host 1 and back.
for hosts in "${host_counts[@]}"; do
    if ((hosts > 1)); then
        echo "round trip with delay 5+1 (ms): $(ip netns exec "${name}_d${hosts}-h0" \
            ping -q -c 50 -i 0.02 10.77.0.2 | tail -1)"
        break
    fi
done
taskset -c "$((cores - 1))" build/dos/lumo "$scene" "${picture[@]}" -j1 -o"$out/lumo.tga" >/dev/null

# One timed run, its seconds appended to the case's file.
timed() {
    local file=$1 start end
    shift
    start=$EPOCHREALTIME
    if ! timeout 300 "$@" >"$out/last.log" 2>&1 </dev/null; then
        echo "failed: $*" >&2
        tail -20 "$out/last.log" >&2
        exit 1
    fi
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }' >>"$file"
}

for ((round = 0; round < runs; round++)); do
    for delay in "${delays[@]}"; do
        for hosts in "${host_counts[@]}"; do
            cluster="$name-${delay:+d}$hosts"
            cluster=${cluster//-/_}
            timed "$out/$cluster.launch" scripts/cluster mpirun "$cluster" true
            timed "$out/$cluster.startup" scripts/cluster mpirun "$cluster" "$lumo_mpi" --version
            timed "$out/$cluster.setup" scripts/cluster mpirun "$cluster" "$lumo_mpi" "$scene" \
                -x2 -y2 -o"$out/$cluster-setup.tga"
            timed "$out/$cluster.run" scripts/cluster mpirun "$cluster" "$lumo_mpi" "$scene" \
                "${picture[@]}" -o"$out/$cluster.tga"
            cmp -s "$out/$cluster.tga" "$out/lumo.tga" ||
                { echo "$hosts hosts${delay:+ delay $delay}: not lumo -j1's picture" >&2; exit 1; }
        done
    done
done
echo "load after:  $(uptime)"

# min median max of a file's figures
spread() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%s %s %s", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

printf '%-7s %5s %21s %6s %6s %11s %11s %11s %7s\n' delay hosts "run s: min med max" whole \
    own "launch s" "start-up s" "set-up s" tracing
for delay in "${delays[@]}"; do
    one=""
    for hosts in "${host_counts[@]}"; do
        cluster="$name-${delay:+d}$hosts"
        cluster=${cluster//-/_}
        read -r lo med hi <<<"$(spread "$out/$cluster.run")"
        read -r _ lmed _ <<<"$(spread "$out/$cluster.launch")"
        read -r _ smed _ <<<"$(spread "$out/$cluster.startup")"
        read -r _ umed _ <<<"$(spread "$out/$cluster.setup")"
        if [[ -z $one ]]; then
            one=$med
            one_startup=$smed
            one_setup=$umed
        fi
        awk -v d="${delay:-none}" -v h="$hosts" -v lo="$lo" -v m="$med" -v hi="$hi" -v one="$one" \
            -v lm="$lmed" -v sm="$smed" -v os="$one_startup" -v um="$umed" -v ou="$one_setup" \
            -v base="${host_counts[0]}" \
            'BEGIN { printf "%-7s %5d %7.2f %6.2f %6.2f %5.0f%% %5.0f%% %11.2f %11.2f %11.2f",
                     d, h, lo, m, hi, 100 * one * base / (h * m),
                     100 * (one - os) * base / (h * (m - sm)), lm, sm, um
                     printf " %6.0f%%\n", 100 * (one - ou) * base / (h * (m - um)) }'
    done
done
echo "(100,000 spheres, ${picture[*]}, $per_host core(s) a host, $runs rounds; a run is the" \
    "whole mpirun: start-up, the scene sent, the index built, the picture written; whole: its" \
    "efficiency; own: lumo-mpi's own run, each run less the start-up; the launch, start-up and" \
    "set-up are medians)"
