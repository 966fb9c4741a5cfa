#!/usr/bin/env bash
# The rules every suite holds to are kept: a suite that prints a warning nobody expected, or
# leaves a window open, fails in just those test functions, and the platform's expected notices
# fail nothing.
# Usage: policy.sh POLICY_PROBE
set -euo pipefail
probe=${1:?usage: policy.sh POLICY_PROBE}
fail() { echo "policy: $*" >&2; exit 1; }
status=0
output=$("$probe" 2>&1) || status=$?
echo "$output"
(( status == 2 )) || fail "two broken rules ended the probe with status $status, not 2 (its failed functions)"
for expected in "PASS   : PolicyProbe::nothingWrong()" "PASS   : PolicyProbe::expectedNotice()" \
                "FAIL!  : PolicyProbe::unexpectedWarning() Received a warning that resulted in a failure:" \
                "FAIL!  : PolicyProbe::windowLeftOpen() 'openWindows().isEmpty()' returned FALSE. (left open: Left open)"; do
    [[ $output == *"$expected"* ]] || fail "the probe's output lacks \"$expected\""
done
echo "policy: an unexpected warning and a window left open fail their test functions"
