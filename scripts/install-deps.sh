#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need. Run as root.
set -euo pipefail
packages=(
  cmake ninja-build g++ ccache pkg-config python3
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-declarative-dev
  flite1-dev libssl-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  pulseaudio pulseaudio-utils fonts-dejavu-core poppler-utils
  python3-xlrd gnumeric
  xvfb openbox x11-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
