#!/usr/bin/env bash
# Installs the Debian packages the program needs to build and run; with
# "tests", also those only the tests need.
#   bash scripts/install-deps.sh          -- building and running the program
#   bash scripts/install-deps.sh tests    -- and every test
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libxcb1-dev
      xdg-utils fonts-dejavu-core fonts-liberation2 qt6-translations-l10n)
if [ "${1:-}" = tests ]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev python3-ezdxf
         strace xvfb xdotool x11-utils openbox clang libclang-rt-dev clang-format
         xfwm4 dbus-daemon  # a window manager that honours Motif hints; the forms write them
         librecad-data  # drawings of another program, for the round-trip test only
         btrfs-progs)  # a small copy-on-write disk, for the save's test where it may mount one
elif [ $# -gt 0 ]; then
  echo "uso: $0 [tests]" >&2
  exit 2
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
