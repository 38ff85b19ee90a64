#!/usr/bin/env bash
# Installs, with apt-get, every Debian package the build and the tests need that is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    juce-modules-source
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxtst-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libgl-dev
    libgtest-dev googletest libbenchmark-dev
    xvfb xauth
    jackd2 xdotool
    # What a test records of a program that did not end: its threads (gdb), its windows (xwininfo).
    gdb x11-utils
    # The DAW whose headless tools make and export a session with the built plug-in.
    ardour
    python3
    # An installed face for the characters the embedded faces lack (Greek, Cyrillic, symbols).
    fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    # jackd2 asks whether to allow real-time priority; the tests' server runs without it.
    echo "jackd2 jackd/tweak_rt_limits boolean false" | $SUDO debconf-set-selections
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
