#!/bin/sh
# The folder loop check must fail on loop/, a tree with a loop in each root,
# and name each loop by its folders and no others:
# sh fails_on_loops.sh CHECK FIXTURE
set -u
out=$(sh "$1" "$2" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 1 ]; then
    echo "FAIL: the check exited $status on a tree with loops"
    exit 1
fi
fail=0
for loop in "core/pages core/text" "gui/dialogs gui/widgets gui/window"; do
    set -- $loop
    line=$(printf '%s\n' "$out" | grep "in a loop: .*$1 ->")
    # As many steps as folders, each folder once before its step.
    steps=$(printf '%s\n' "$line" | grep -o ' -> ' | wc -l)
    [ "$steps" -eq $# ] || { echo "FAIL: the loop of $loop not named alone: $line"; fail=1; }
    for folder in "$@"; do
        case $line in
        *" $folder -> "*) ;;
        *) echo "FAIL: $folder missing from the loop of $loop: $line"; fail=1 ;;
        esac
    done
done
exit $fail
