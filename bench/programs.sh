# Sourced by the sphere-field scripts of bench/: need_programs PATH... ends the script with a
# message unless every path is an executable program.
need_programs() {
    local program
    for program in "$@"; do
        if [[ ! -x $program ]]; then
            echo "no program at '$program' (build it first: bash scripts/build)" >&2
            exit 1
        fi
    done
}

# sphere_field MAKE_SCENES COUNT: makes the folder $out (removed when the script ends) and
# writes the sphere field of COUNT spheres there as $out/spheres-COUNT.sc, named in $scene.
sphere_field() {
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    "$1" "$out" "$2" >/dev/null
    scene=$out/spheres-$2.sc
}
