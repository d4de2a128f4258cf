#!/usr/bin/env bash
# Builds Vrex in Release (VST3, VST2 and the standalone application) and renders audio through the built VST3 plug-in.
# Relative paths are taken from the folder this is run from; `build/vrex-render --help` lists the options.
# usage: ./run.sh [in] [out.wav] [--rate HZ] [--block SAMPLES] [--param NAME=VALUE]... [--state FILE] ...
set -euo pipefail
caller="$(pwd)"
project="$(cd "$(dirname "$0")" && pwd)"
cd "$project"
source tools/common.sh

vrex_install_dependencies
vrex_build build -DCMAKE_BUILD_TYPE=Release -- Vrex_VST3 Vrex_VST Vrex_Standalone vrex-render
cd "$caller"
exec "$project/build/vrex-render" "$@"
