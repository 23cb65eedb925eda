#!/usr/bin/env bash
# The program a user gets holds none of the test seams: no variable that
# stops it at a step, signals it or names a file it notes its steps in, and
# none of the calls that plan failures or stand in for its folders. The
# test-only build of the same program holds them all, so the words looked
# for are the right ones.
#
#   no_test_seams.sh <program> <test program>
set -uo pipefail
program=$1
test_program=$2
words=(KESSAMIN_STOP_AT KESSAMIN_SIGNAL_AT KESSAMIN_STEP_LOG FailCall SetProgramFile
       SetDesktopFolder SetTempFolder SetAvailableMemory)
failed=0
for word in "${words[@]}"; do
    if grep -aqF "$word" "$program"; then
        echo "FAIL: $program holds $word" >&2
        failed=1
    fi
    if ! grep -aqF "$word" "$test_program"; then
        echo "FAIL: the test program lacks $word: the check above proves nothing" >&2
        failed=1
    fi
done
exit $failed
