#!/usr/bin/env bash
# Builds Vrex in Release and renders audio through the built VST3 plug-in.
# usage: ./run.sh [in.wav] [out.wav] [--rate HZ] [--block SAMPLES] [--param NAME=VALUE]... [--state FILE]
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh

vrex_install_dependencies
vrex_build build -DCMAKE_BUILD_TYPE=Release -- Vrex_VST3 Vrex_VST vrex-render
exec build/vrex-render "$@"
