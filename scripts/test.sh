#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice:
#   1. build-asan/: AddressSanitizer + UndefinedBehaviorSanitizer build running
#      the unit and widget tests (the end-to-end tests drive a real X server,
#      and the installed example is a plain program that cannot load the
#      sanitized libraries; both are left to the normal build);
#   2. build/: the normal build running every test, end-to-end ones included.
# Exits non-zero when either run fails; the output ends with CTest's summary
# of the full run.
set -euo pipefail
exec </dev/null

SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$SCRIPTS/lib/build.sh"

"$SCRIPTS/setup.sh"

sanitizer_run() {
    # The options also cover the build, which runs the test binaries to
    # discover their cases.
    export ASAN_OPTIONS=detect_leaks=1
    export LSAN_OPTIONS=suppressions=$QUILL_ROOT/cmake/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    quill_build "$QUILL_ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON &&
        ctest --test-dir "$QUILL_ROOT/build-asan" -LE 'e2e|install' --output-on-failure -j2
}

echo "== sanitizer build: unit and widget tests =="
sanitizer_status=0
(sanitizer_run) || sanitizer_status=$?
if [ "$sanitizer_status" -ne 0 ]; then
    echo "== sanitizer run FAILED (exit $sanitizer_status); running the full suite anyway =="
fi

echo "== normal build: every test =="
full_status=0
quill_build "$QUILL_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    ctest --test-dir "$QUILL_ROOT/build" --output-on-failure -j2 || full_status=$?

if [ "$sanitizer_status" -ne 0 ] || [ "$full_status" -ne 0 ]; then
    exit 1
fi
