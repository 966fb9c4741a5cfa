#!/usr/bin/env bash
# The benchmark judges its goals: a quick run whose goals no program can meet must fail with a
# non-zero status and say so, and the same run with goals any program meets must pass. Its goals
# are the README's: the same figures, row by row, as the README's table of measurements gives them.
set -euo pipefail
usage="usage: bench-goals.sh BENCHMARK README"
benchmark=${1:?$usage}
readme=${2:?$usage}
fail() { echo "bench-goals: $*" >&2; exit 1; }

# The table's rows with a goal: "| (a) start-up, … | … | ≤ 1.05 |" gives "(a) 1.05".
documented=$(sed -nE 's/^\| (\([a-z]\))[^|]*\|.*\| ≤ ([0-9.]+) \|$/\1 \2/p' "$readme")
[[ -n $documented ]] || fail "the README's table gives no goal"
judged=$("$benchmark" --goals)
[[ $judged == "$documented" ]] \
    || fail "the benchmark's goals ($(echo $judged)) are not the README's ($(echo $documented))"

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
echo "bench-goals: the README's goals, a missed goal fails, met goals pass"
