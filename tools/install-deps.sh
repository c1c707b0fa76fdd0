#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need.
# Does nothing when they are all present already. With package names as
# arguments it installs those instead, the same way.
set -euo pipefail

PACKAGES=(
    # build
    cmake ninja-build g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-svg-dev
    libqt6sql6-sqlite libsqlite3-dev sqlite3 libbenchmark-dev libcups2-dev
    # run: report fonts and the Italian standard dialogs
    fonts-liberation fonts-comic-neue fonts-dejavu-core qt6-translations-l10n
    # tests: a German C locale is built from these sources
    locales
    # tests: the municipality generator's checks run under Node.js
    nodejs
    # tests: headless screens, PDF checks, a private CUPS daemon, packaging checks
    xvfb xauth imagemagick poppler-utils cups cups-client cups-bsd
    # benchmarks: a window manager on the private X server (tools/bench-table.sh)
    openbox
    desktop-file-utils appstream dpkg-dev file x11-utils
    # tests: the program under a window manager, driven by xdotool and read
    # over AT-SPI in a D-Bus session of its own
    openbox xdotool at-spi2-core python3-pyatspi dbus-daemon dbus-bin
    # fuzzing and sanitizers; llvm gives the llvm-symbolizer that turns the
    # addresses in libFuzzer and clang sanitizer reports into file:line
    clang libclang-rt-14-dev llvm
    # the layout check of make test (tools/formato.sh)
    clang-format-14
)

# With arguments: those packages instead (the Windows build's list uses this).
[ $# -gt 0 ] && PACKAGES=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
# sudo resets the environment: the frontend is passed on the command line.
SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
