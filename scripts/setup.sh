#!/usr/bin/env bash
# Shared set-up: installs the missing Debian packages and configures the build
# folder (run.sh then builds the program, test.sh everything).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev zlib1g-dev libjpeg62-turbo-dev libturbojpeg0-dev
  libxlsxwriter-dev libsodium-dev fonts-noto-cjk fonts-arphic-uming qt6-translations-l10n ninja-build cmake g++ libgtest-dev
  libbenchmark-dev ccache pkg-config poppler-utils unzip libpq-dev libxcb1-dev xvfb openbox
  postgresql postgresql-contrib)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  # Another installation running (an update, a second terminal) holds the
  # package manager's lock: wait for it rather than fail.
  APT=(apt-get -o DPkg::Lock::Timeout=600)
  $SUDO "${APT[@]}" update
  DEBIAN_FRONTEND=noninteractive $SUDO "${APT[@]}" install -y --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
