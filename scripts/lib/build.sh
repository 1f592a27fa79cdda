# Sourced by the scripts: configures and builds Quill with Ninja.
# quill_build BUILD_DIR [CMAKE_ARGS...]

QUILL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

quill_build() {
    local build_dir=$1
    shift
    cmake -S "$QUILL_ROOT" -B "$build_dir" -G Ninja "$@"
    cmake --build "$build_dir" -j2
}
