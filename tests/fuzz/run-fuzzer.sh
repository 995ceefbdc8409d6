#!/usr/bin/env bash
# Runs a libFuzzer target for a bounded time: new inputs go to a fresh temporary corpus, the
# committed corpus is only read. Usage: run-fuzzer.sh fuzzer corpus seconds [libFuzzer options]
set -euo pipefail
fuzzer=$1 corpus=$2 seconds=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$@" \
  "$work" "$corpus"
