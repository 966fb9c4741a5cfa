#!/usr/bin/env bash
# .ci/run fails when any of its steps fails, goes on with the others, and names the one that
# failed; it passes when every step passes. Its steps are replaced by a stand-in that fails the
# step it is told to.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "ci-run: $*" >&2; exit 1; }

cat >"$work/step" <<'STEP'
#!/usr/bin/env bash
echo "$1" >>"$CI_RUN_LOG"
[[ $1 != "$CI_RUN_FAIL" ]]
STEP
chmod +x "$work/step"

run() { # the step to fail ("" for none); sets status and output
    : >"$work/steps"
    status=0
    output=$(CI_RUN_LOG=$work/steps CI_RUN_FAIL=$1 ZORVEL_CI_STEP=$work/step \
             "$source_dir/.ci/run" 2>&1) || status=$?
}

run ""
(( status == 0 )) || { echo "$output"; fail "every step passed, yet .ci/run ended with status $status"; }
all=$(cat "$work/steps")
[[ -n $all ]] || fail ".ci/run ran no step"
for step in $all; do
    run "$step"
    (( status != 0 )) || { echo "$output"; fail "step $step failed, yet .ci/run ended with status 0"; }
    [[ $(cat "$work/steps") == "$all" ]] || fail "after step $step failed, .ci/run did not run the others"
    [[ $output == *"failed: $step"* ]] || { echo "$output"; fail ".ci/run did not name the failed step $step"; }
done
echo "ci-run: .ci/run fails when any of its steps ($(echo $all)) fails, and passes when all pass"
