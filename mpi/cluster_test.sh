#!/usr/bin/env bash
# lumo-mpi across test hosts (scripts/cluster): every rank on a host of its own, the ranks
# talking TCP over the hosts' switch.
#
#   mpi/cluster_test.sh pictures BUILD   2 to 8 hosts, with and without delay, write lumo -j1's
#                                        bytes
#   mpi/cluster_test.sh faults BUILD     a lost host, a cut link and a partition end the run
#                                        within FAULT_BOUND seconds, with the stopped picture and
#                                        its record on host 0; -c finishes it to lumo's bytes
#
# Exits 77 (skipped), saying why, where no test hosts can be made. Every cluster it makes is
# removed at the exit, whatever ends the test, and the test fails if anything of one is left.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:?pictures or faults}
build=$(cd "${2:?the build folder}" && pwd)
lumo=$build/dos/lumo
lumo_mpi=$build/mpi/lumo-mpi

# A lost host or a cut link ends the run within this many seconds, and the processes the
# cut-off hosts still had end within as many more: Open MPI's runtime finds a host it cannot
# reach by TCP keepalive (scripts/cluster asks for 2 s idle and five probes a second apart),
# and mpirun then gives rank 0 a second to end the picture.
FAULT_BOUND=30

if ! why=$(scripts/cluster can); then
    echo "skipped: no test hosts: $why"
    exit 77
fi

work=$(mktemp -d)
clusters=()
failures=0
finish() {
    local name left=0
    for name in "${clusters[@]}"; do
        drop_cluster "$name"
        if ! scripts/cluster left "$name" "$work/$name.inodes"; then
            left=1
        fi
    done
    rm -rf "$work"
    if [[ $left -ne 0 ]]; then
        echo "FAILED: a cluster was left behind"
        exit 1
    fi
}
trap finish EXIT

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# Removes the cluster, keeping the numbers of its namespaces for the check that nothing is left.
drop_cluster() {
    if [[ -f ${TMPDIR:-/tmp}/$1/inodes ]]; then
        cp "${TMPDIR:-/tmp}/$1/inodes" "$work/$1.inodes"
    fi
    scripts/cluster down "$1" || true
}

# A new cluster: its name (unique to this test run) in $cluster.
cluster=""
new_cluster() {
    cluster="lumo$$c${#clusters[@]}"
    clusters+=("$cluster")
    scripts/cluster up "$cluster" "$@"
}

# Every host of the cluster without a process, waiting at most FAULT_BOUND seconds.
hosts_empty() {
    local name=$1 hosts=$2 i try
    for ((try = 0; try < FAULT_BOUND * 2; try++)); do
        for ((i = 0; i < hosts; i++)); do
            [[ -z $(ip netns pids "$name-h$i") ]] || break
        done
        [[ $i -lt $hosts ]] || return 0
        sleep 0.5
    done
    echo "host $i of $name still runs: $(ip netns pids "$name-h$i" | xargs -r ps -o args= -p)"
    return 1
}

# In the sanitizer build the ranks run without the leak checker, everything else of the
# sanitizers on, as in lumo-mpi's own tests: Open MPI gives back little of what it takes.
rank_environment=()
if [[ -n ${ASAN_OPTIONS:-} ]]; then
    rank_environment=(ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0")
fi

# mpirun on the cluster, ended after a generous time should it hang.
cluster_run() {
    env "${rank_environment[@]}" timeout --kill-after=10 240 \
        scripts/cluster mpirun "$cluster" --timeout 200 "$lumo_mpi" "$@"
}

pictures() {
    # Five hosts on a core each, sharing cores where the machine has fewer.
    local five_cores i
    five_cores=$(for i in 0 1 2 3 4; do echo $((i % $(nproc))); done | paste -sd/)
    # hosts, cluster options, lumo-mpi's options (beyond the picture's)
    local cases=(
        "2||-j1"
        "3|--delay 5+1|-j2"
        "5|--cores $five_cores|"
        "8||-j1"
        "8|--delay 5+1|-j1"
    )
    local scene=samples/glass.sc
    local picture=(-x160 -y240 -s2)
    local extension
    for extension in tga png; do
        "$lumo" "$scene" "${picture[@]}" -j1 -o"$work/lumo.$extension" >/dev/null
    done
    local entry hosts options threads n=0
    for entry in "${cases[@]}"; do
        IFS='|' read -r hosts options threads <<<"$entry"
        extension=tga
        [[ $((n % 2)) -eq 0 ]] || extension=png
        n=$((n + 1))
        # shellcheck disable=SC2086
        new_cluster "$hosts" $options
        local out="$work/$cluster.$extension"
        # shellcheck disable=SC2086
        if ! cluster_run "$scene" "${picture[@]}" $threads -o"$out" >"$work/run.out" 2>&1; then
            fail "$hosts hosts ($options $threads): the run failed: $(tail -5 "$work/run.out")"
        elif ! cmp -s "$out" "$work/lumo.$extension"; then
            fail "$hosts hosts ($options $threads): not lumo -j1's picture"
        elif ! grep -q "Line 240 of 240." "$work/run.out"; then
            fail "$hosts hosts ($options $threads): rank 0's lines are missing"
        else
            echo "ok: $hosts hosts${options:+ $options}${threads:+ $threads}: lumo -j1's $extension"
        fi
        drop_cluster "$cluster"
    done
}

faults() {
    local scene=samples/glass.sc width=320 height=4800
    local picture=(-x"$width" -y"$height" -s3)
    "$lumo" "$scene" "${picture[@]}" -j1 -o"$work/lumo.tga" >/dev/null
    # fault, hosts, cluster options, the fault's hosts, how the picture is continued
    local cases=(
        "kill|3||2|lumo"
        "cut|3||1|lumo-mpi"
        "partition|4|--delay 5+1|0 1|lumo-mpi"
    )
    local entry fault hosts options targets continuation
    for entry in "${cases[@]}"; do
        IFS='|' read -r fault hosts options targets continuation <<<"$entry"
        local label="$fault $targets of $hosts hosts${options:+ $options}"
        # shellcheck disable=SC2086
        new_cluster "$hosts" $options
        local out="$work/$cluster.tga"
        cluster_run "$scene" "${picture[@]}" -j1 -o"$out" >"$work/run.out" 2>"$work/run.err" &
        local run=$!
        # The fault once the run is under way (its 50th row written).
        local try
        for ((try = 0; try < 1200; try++)); do
            grep -q "Line 50 of " "$work/run.out" 2>/dev/null && break
            sleep 0.1
        done
        # shellcheck disable=SC2086
        scripts/cluster "$fault" "$cluster" $targets
        local waited=0
        while kill -0 "$run" 2>/dev/null && [[ $waited -lt $((FAULT_BOUND * 10)) ]]; do
            sleep 0.1
            waited=$((waited + 1))
        done
        if kill -0 "$run" 2>/dev/null; then
            fail "$label: the run still goes on ${FAULT_BOUND} s after the fault"
            kill "$run" 2>/dev/null || true
        fi
        local status=0
        wait "$run" || status=$?
        if [[ $fault != kill ]] && ! hosts_empty "$cluster" "$hosts"; then
            fail "$label: the processes of the hosts cut off did not end"
        fi
        scripts/cluster heal "$cluster"
        local rows
        rows=$(grep -a -o "Stopped: [0-9]* of $height lines finished in '$out' (-c continues it)." \
            "$work/run.out" | grep -o "[0-9]*" | head -1 || true)
        local size
        size=$(stat -c %s "$out" 2>/dev/null || echo 0)
        if [[ $status -eq 0 ]]; then
            fail "$label: the run ended as if complete"
        elif [[ -z $rows ]]; then
            fail "$label: no 'Stopped:' line:" \
                "$(tail -c 300 "$work/run.out") $(tail -5 "$work/run.err")"
        elif [[ $rows -lt 50 || $rows -ge $height ]]; then
            fail "$label: $rows of $height rows stopped"
        elif grep -q "Time:" "$work/run.out"; then
            fail "$label: a stopped run printed its time"
        elif [[ $size -ne $((18 + 3 * width * height + 495 + 26)) ]]; then
            fail "$label: the picture is $size bytes, not its full size with the record"
        elif ! grep -a -q "Finished lines: $rows of $height" "$out"; then
            fail "$label: the picture's record does not say $rows rows"
        else
            local continued=(-c -o"$out")
            if [[ $continuation == lumo ]]; then
                "$lumo" "$scene" "${picture[@]}" -j2 "${continued[@]}" >"$work/continue.out" 2>&1 ||
                    fail "$label: lumo -c failed"
            else
                cluster_run "$scene" "${picture[@]}" -j1 "${continued[@]}" \
                    >"$work/continue.out" 2>&1 ||
                    fail "$label: lumo-mpi -c failed: $(tail -c 600 "$work/continue.out")"
            fi
            if ! grep -a -q "Continuing '$out': $rows of $height lines are finished." \
                "$work/continue.out"; then
                fail "$label: $continuation -c did not continue from row $rows"
            elif ! cmp -s "$out" "$work/lumo.tga"; then
                fail "$label: $continuation -c did not finish it to lumo -j1's picture"
            else
                echo "ok: $label: stopped at row $rows, finished by $continuation -c"
            fi
        fi
        drop_cluster "$cluster"
    done
}

case "$what" in
pictures) pictures ;;
faults) faults ;;
*) echo "pictures or faults, not '$what'" >&2; exit 2 ;;
esac
[[ $failures -eq 0 ]] || exit 1
