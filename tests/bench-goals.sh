#!/usr/bin/env bash
# The benchmark judges its goals: a quick run whose goals no program can meet must fail with a
# non-zero status and say so, and the same run with goals any program meets must pass.
set -euo pipefail
benchmark=${1:?usage: bench-goals.sh BENCHMARK}
fail() { echo "bench-goals: $*" >&2; exit 1; }

status=0
output=$("$benchmark" --quick --goal-factor 0.000001 2>&1) || status=$?
echo "$output"
(( status == 1 )) || fail "a goal no run can meet ended with status $status, not 1"
[[ $output == *"a goal was missed"* ]] || fail "a missed goal was not reported"

status=0
output=$("$benchmark" --quick --goal-factor 1000000 2>&1) || status=$?
echo "$output"
(( status == 0 )) || fail "goals every run meets ended with status $status, not 0"
[[ $output == *"every goal met"* ]] || fail "met goals were not reported"

status=0
"$benchmark" --goal-factor nothing >/dev/null 2>&1 || status=$?
(( status == 2 )) || fail "a goal factor that is no number ended with status $status, not 2"
echo "bench-goals: a missed goal fails, met goals pass"
