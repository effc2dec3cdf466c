# Sourced by the timing scripts of bench/: best_of RUNS PROGRAM ARGS... prints the shortest
# wall-clock time in seconds of RUNS runs of the program (its output thrown away).
best_of() {
    local runs=$1 best="" start end took
    shift
    for ((run = 0; run < runs; ++run)); do
        start=$EPOCHREALTIME
        "$@" >/dev/null </dev/null
        end=$EPOCHREALTIME
        took=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }')
        if [[ -z $best ]] || awk -v t="$took" -v b="$best" 'BEGIN { exit !(t < b) }'; then
            best=$took
        fi
    done
    echo "$best"
}
