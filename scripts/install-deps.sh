#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgcrypt20-dev zlib1g-dev nlohmann-json3-dev libpugixml-dev
  qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev
  xvfb xauth fonts-liberation fonts-dejavu-core
  tango-icon-theme
  python3-ezdxf
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# LibreCAD only lets a person look at the exported DXF files (the tests print them when it is
# there); a machine without it still builds and tests, so a failed install is no failure.
if ! dpkg-query -W -f='${Status}' librecad 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive timeout 900 apt-get install -y -qq --no-install-recommends librecad \
    || echo "librecad not installed: the DXF export tests skip its pictures"
fi
