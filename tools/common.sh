# Shared by run.sh and test.sh: install what is missing, then configure and build.

VREX_PACKAGES=(
    juce-modules-source fst-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    cmake ninja-build pkg-config g++ ccache patch xvfb xauth fonts-inter fonts-dejavu-core
    libasound2-dev libjack-jackd2-dev
)

vrex_install_dependencies() {
    local missing=()
    for package in "${VREX_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Let every clone of the project share ccache's results: paths below the checkout are hashed
# relative to it, and the working directory is not hashed into debug builds.
export CCACHE_BASEDIR="$(pwd)"
export CCACHE_NOHASHDIR=true
# Sources compiled with a precompiled header are cached too.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

# vrex_build <build dir> <extra cmake args...> -- <targets...>
vrex_build() {
    local dir="$1"; shift
    local args=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
    [ "${1:-}" = "--" ] && shift

    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja "${args[@]}"
    fi
    cmake --build "$dir" ${1:+--target "$@"}
}
