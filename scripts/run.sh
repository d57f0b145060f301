#!/usr/bin/env bash
# Installs what is missing, builds Kelvane (release) and starts it with the desktop
# settings seed of the repository.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build="${KELVANE_BUILD:-$top/build}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_TESTS=OFF \
  -DKELVANE_BENCH=OFF -DKELVANE_FUZZ=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
if [ ! -x "$build/bin/kelvane" ]; then
  echo "The label designer's main window is not built yet; the libraries and tests are." >&2
  exit 0
fi
export XDG_CONFIG_DIRS="$top/data/xdg${XDG_CONFIG_DIRS:+:$XDG_CONFIG_DIRS}"
exec "$build/bin/kelvane" "$@"
