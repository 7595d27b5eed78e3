#!/bin/bash
# A zanbatch job on a Slurm cluster: one zanbatch process per node, one thread per core it is
# given. Rank 0 hands the rows of runs.csv to the threads as they become free and writes
# summary.csv beside the table. Submit from the directory that holds runs.csv:
#
#   sbatch zanbatch_slurm.sbatch
#
# Resubmitted after a time-out or preemption, the job goes on with the rows still missing.
#SBATCH --job-name=zanbatch
#SBATCH --nodes=4
#SBATCH --ntasks-per-node=1
#SBATCH --cpus-per-task=32
#SBATCH --time=02:00:00
#SBATCH --output=zanbatch-%j.out
#SBATCH --requeue

set -euo pipefail
# The site files, the run table and the outputs must be on a file system every node sees.
srun --mpi=pmix zanbatch --jobs "${SLURM_CPUS_PER_TASK}" --resume runs.csv
