#!/usr/bin/env bash
# Installs what is missing, builds the programs (kelvane and the helpers it starts) and
# their libraries (RelWithDebInfo, into build/ unless KELVANE_BUILD names another folder;
# no tests, benchmarks or fuzz targets: scripts/test.sh builds and runs the tests), then
# starts kelvane with the desktop settings seed of the repository. Arguments go to the
# program (a label file to open, say).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build="${KELVANE_BUILD:-$top/build}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_TESTS=OFF \
  -DKELVANE_BENCH=OFF -DKELVANE_FUZZ=OFF >/dev/null
if ! cmake --build "$build" --parallel "$(nproc)"; then
  echo "run.sh: building the programs failed (see above)." >&2
  exit 1
fi
echo "run.sh: built the programs in $build/bin and their libraries (no tests); starting kelvane."
export XDG_CONFIG_DIRS="$top/data/xdg${XDG_CONFIG_DIRS:+:$XDG_CONFIG_DIRS}"
exec "$build/bin/kelvane" "$@"
