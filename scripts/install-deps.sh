#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

# Every build is clang's, linked by lld. llvm brings llvm-symbolizer, through which the reports of
# clang's sanitizers (the sanitizer and fuzz phases of test.sh) name function, file and line.
packages=(
  build-essential cmake ninja-build pkg-config ccache
  clang libclang-rt-14-dev llvm lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libgcrypt20-dev zlib1g-dev nlohmann-json3-dev libpugixml-dev
  qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev
  xvfb xauth fonts-liberation fonts-dejavu-core
  tango-icon-theme
  python3-ezdxf
  poppler-utils
)
# Readers a person's check uses but no test depends on: the report tests read RTF back through
# LibreOffice, the DXF tests print their files through LibreCAD; without them those checks are
# skipped with a line saying so, so a failed install is no failure.
optional_packages=(libreoffice-writer-nogui librecad)

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

optional_missing=()
for p in "${optional_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || optional_missing+=("$p")
done
if ((${#optional_missing[@]})); then
  echo "Installing (optional): ${optional_missing[*]}"
  ((${#missing[@]})) || $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq || true
  for p in "${optional_missing[@]}"; do
    $SUDO env DEBIAN_FRONTEND=noninteractive timeout 900 apt-get install -y -qq --no-install-recommends "$p" ||
      echo "Optional package $p not installed: the checks that read through it are skipped"
  done
fi
