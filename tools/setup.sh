#!/usr/bin/env bash
# Installs every Debian package that building, testing and the demo need.
# Run as root (or through sudo) on Debian 12.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
    build-essential cmake pkg-config git ca-certificates \
    juce-modules-source \
    libgtest-dev libgmock-dev libbenchmark-dev \
    xvfb xauth libx11-dev libxtst-dev \
    fonts-dejavu-core fonts-roboto-unhinted \
    valgrind
