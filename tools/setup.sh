#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the desktop client and the clang fuzz
# build (clang with its libFuzzer runtime) need, and the interpreter the layout benchmark
# compares with (lua5.4).
# Idempotent: only missing packages are installed. Runs as root or through sudo.
set -euo pipefail

packages=(
  cmake g++ make ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcurl4-openssl-dev zlib1g-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev
  fonts-wqy-microhei
  clang libclang-rt-dev
  lua5.4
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

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# Another install (an update run at boot, a second setup) may hold the package lock:
# apt waits for it, up to five minutes, instead of failing at once.
lock_wait=(-o DPkg::Lock::Timeout=300)
if "${as_root[@]}" fuser /var/lib/dpkg/lock-frontend /var/lib/apt/lists/lock >/dev/null 2>&1; then
  echo "setup: another package install holds the lock; waiting for it (at most 5 minutes)"
fi
"${as_root[@]}" apt-get "${lock_wait[@]}" update -qq
"${as_root[@]}" apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
