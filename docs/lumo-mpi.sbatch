#!/bin/bash
# One picture on four nodes of a Slurm cluster: one lumo-mpi rank a node, each with every core
# Slurm gives it. Submit from the folder that holds the scene:
#
#   sbatch docs/lumo-mpi.sbatch samples/glass.sc glass.tga
#
# Lumo must be built at the same path on every node (or on a shared file system); only the
# node of rank 0 (the first of the allocation) reads the scene and writes the picture.
#SBATCH --job-name=lumo-mpi
#SBATCH --nodes=4
#SBATCH --ntasks-per-node=1
#SBATCH --cpus-per-task=32
#SBATCH --time=02:00:00
#SBATCH --output=lumo-mpi-%j.log
set -euo pipefail
scene=${1:?a scene file}
picture=${2:-picture.tga}
lumo_mpi=${LUMO_MPI:-$PWD/build/mpi/lumo-mpi}

# Each task may run on the cores of its node Slurm gave it; lumo-mpi starts a thread for each
# (-j says so too, should the cores be shared with something else).
threads=${SLURM_CPUS_PER_TASK:-1}

# srun starts the ranks itself (Slurm's PMIx plugin; `srun --mpi=list` shows what this Slurm
# has). Without it, `mpirun --map-by ppr:1:node --bind-to none` inside the job does the same.
# A TGA keeps the finished rows should the job be ended (a node lost, the time limit): submit
# again with CONTINUE=1 (sbatch --export=ALL,CONTINUE=1 ...) and -c finishes it.
srun --mpi=pmix --cpus-per-task="$threads" --cpu-bind=none \
    "$lumo_mpi" "$scene" -x3840 -y2160 -s4 -j"$threads" -o"$picture" ${CONTINUE:+-c}
