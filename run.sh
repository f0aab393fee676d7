#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Arguments go to the program (the
# first one may name a project file to open).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

scripts/configure.sh build >/dev/null
ninja -C build Ankorade

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no graphical display (DISPLAY and WAYLAND_DISPLAY are not set); Ankorade was built but not started." >&2
  exit 1
fi
exec ./build/bin/Ankorade "$@"
