# Sourced by the scripts: configures and builds Quill with Ninja.
# quill_build BUILD_DIR [CMAKE_ARGS...]

QUILL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

quill_build() {
    local build_dir=$1
    shift
    # Rebuilds after a branch switch, or in a second clone, take seconds
    # when ccache is there; it is not needed.
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$QUILL_ROOT" -B "$build_dir" -G Ninja "${launcher[@]}" "$@"
    cmake --build "$build_dir" -j2
}
