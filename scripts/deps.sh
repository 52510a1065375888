#!/usr/bin/env bash
# Installs the Debian packages that Quilmora needs, when they are missing.
# Usage: scripts/deps.sh run|test|artwork
set -euo pipefail

build_packages=(build-essential cmake pkg-config python3 libgtk-3-dev libwebkit2gtk-4.1-dev
                fonts-liberation culmus)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth hspell clang clang-14
               libclang-rt-14-dev x11-xkb-utils libxtst-dev x11-utils dbus-daemon
               dpkg-dev lintian desktop-file-utils appstream)

# What tools/artwork/make-images.sh draws with; the images themselves are committed.
artwork_packages=(imagemagick fonts-liberation culmus)

want=("${build_packages[@]}")
case "${1:-run}" in
  test) want+=("${test_packages[@]}") ;;
  artwork) want=("${artwork_packages[@]}") ;;
esac

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null || [ -t 0 ]; then
  sudo=(sudo)
else
  echo "Quilmora needs these Debian packages and cannot install them without root:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
