#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev qt6-speech-dev qt6-speech-flite-plugin
  libqt6svg6-dev xvfb
  # Nothing here uses QML: Debian's CMake package of Qt TextToSpeech asks for
  # Qt6QmlIntegration, which comes with this one.
  qt6-declarative-dev
  # The key labels' return symbol (U+2B90) is in no font of a plain desktop.
  fonts-symbola
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
