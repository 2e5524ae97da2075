#!/usr/bin/env bash
# Builds the plug-in and the command-line host (Release), installs the bundle
# into ~/.vst3 as a DAW expects to find it, and renders a short phrase through
# the installed bundle into out/demo.wav. Run tools/setup.sh once first.
#
# Environment: BUILD_DIR (default build/release), JOBS (default: all cores).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build/release}"
jobs="${JOBS:-$(nproc)}"

bundle_name="Zyrvane V1.27.vst3"
install_dir="$HOME/.vst3"
out="$root/out/demo.wav"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
      -DZYRVANE_BUILD_TESTS=OFF -DZYRVANE_BUILD_BENCHMARKS=OFF -DZYRVANE_BUILD_TOOLS=ON
cmake --build "$build" --config Release --target Zyrvane_VST3 zyrvane-host -j "$jobs"

built_bundle="$build/Zyrvane_artefacts/Release/VST3/$bundle_name"
host="$build/tools/host/zyrvane-host_artefacts/Release/zyrvane-host"

# Replace any earlier install as a whole, so no stale file stays behind.
mkdir -p "$install_dir"
rm -rf "${install_dir:?}/$bundle_name"
cp -R "$built_bundle" "$install_dir/"

# The note list without its comments, one entry after another.
notes="$(sed 's/#.*//' "$root/tools/demo/phrase.notes" | tr '\n' ',')"

# A short envelope tail keeps the phrase within the eight voices; a steady
# pitch keeps the chords in tune.
"$host" render "$install_dir/$bundle_name" --out "$out" --rate 48000 \
    --notes "$notes" \
    --set pitchdepth=0 --set ampsustain=0.15 --set amprelease=0.3 >/dev/null

echo "$out"
