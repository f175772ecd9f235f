#!/usr/bin/env bash
# Runs backend_cluster_bench on a throwaway PostgreSQL cluster (started here, always stopped):
# 1, 2 and 4 service processes at a million players, then a SIGKILL of one process under load,
# then a PostgreSQL restart under load.
#   bench/backend/cluster-bench.sh BUILD_DIR [bench options, e.g. --players 100000]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
bench="$build/bench/backend/backend_cluster_bench"
cluster="$root/tools/pg-cluster"
dir=$(mktemp -d "${TMPDIR:-/tmp}/lumora-bench-pg.XXXXXX")
trap '"$cluster" stop "$dir"' EXIT
# Durable commits (fsync on): an acknowledged write is on disk.
url=$("$cluster" start "$dir" max_connections=300 shared_buffers=1GB work_mem=16MB \
  max_wal_size=4GB checkpoint_timeout=15min)
"$bench" --pg "$url" --processes 1,2,4 "$@"
"$bench" --pg "$url" --processes 3 --seconds 10 --disrupt kill "$@"
"$bench" --pg "$url" --processes 2 --seconds 10 --disrupt restart --cluster "$dir" "$@"
