#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
      libbenchmark-dev python3-ezdxf xdg-utils fonts-dejavu-core fonts-liberation2
      qt6-translations-l10n strace xvfb xdotool x11-utils openbox clang libclang-rt-dev clang-format
      xfwm4 dbus-daemon libxcb1-dev  # a window manager that honours Motif hints; the forms write them
      librecad-data)  # drawings of another program, for the round-trip test only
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
