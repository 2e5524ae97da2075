#!/usr/bin/env bash
# Installs every Debian package that building, testing and the demo need, on
# Debian 12. Installing needs root: run as root, it goes ahead; run as another
# user, it runs itself again through sudo, so that only this step is done as
# root and the commands after it build as the user.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    script="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"

    if command -v sudo > /dev/null; then
        exec sudo -- bash "$script" "$@"
    fi

    echo "tools/setup.sh: installing packages needs root, and sudo is not installed." >&2
    echo "Run it as root (for example: su -c 'bash $script'), or install sudo and run it again." >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive

# The Windows build compiles libpng and libjpeg-turbo from Debian's source
# packages (tools/windows/build-deps.sh), so apt needs the source index of the
# same suite as the binary one.
if [ -e /etc/apt/sources.list.d/debian.sources ]; then
    if ! grep -qs '^Types:.*deb-src' /etc/apt/sources.list.d/debian.sources \
            && [ ! -e /etc/apt/sources.list.d/debian-src.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            > /etc/apt/sources.list.d/debian-src.sources
    fi
elif [ -e /etc/apt/sources.list ] && ! grep -qs '^deb-src ' /etc/apt/sources.list \
        && [ ! -e /etc/apt/sources.list.d/debian-src.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > /etc/apt/sources.list.d/debian-src.list
fi

apt-get update
apt-get install -y --no-install-recommends \
    build-essential cmake pkg-config git ca-certificates clang-format \
    juce-modules-source \
    libgtest-dev libgmock-dev libbenchmark-dev \
    xvfb xauth libx11-dev libxtst-dev \
    fonts-dejavu-core fonts-roboto-unhinted \
    valgrind \
    clang libclang-rt-14-dev llvm \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    mingw-w64-x86-64-dev libz-mingw-w64-dev dpkg-dev \
    wine64
