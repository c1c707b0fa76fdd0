#!/usr/bin/env bash
# Installs the Debian 12 packages of one group, through apt-get (with sudo
# when not root); does nothing when they are all present already.
#   build  compiling and running the program (make build, make run)
#   test   everything the tests, the sanitizer and fuzzing runs, the
#          benchmarks and the layout check add (make test, make bench)
# With package names as arguments it installs those instead, the same way.
# Without apt-get (another distribution) it lists the packages by their Debian
# names and goes on: the build then says what it does not find.
set -euo pipefail

BUILD=(
    cmake ninja-build g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev libcups2-dev
    # run: report fonts and the Italian standard dialogs
    fonts-liberation fonts-comic-neue fonts-dejavu-core qt6-translations-l10n
)

TEST=(
    # the picture test; the benchmarks (screen changes timed through XTest
    # and XDamage); the sqlite3 shell of the fixtures
    qt6-svg-dev libbenchmark-dev libxcb-xtest0-dev libxcb-damage0-dev sqlite3
    # a German C locale is built from these sources
    locales
    # the municipality generator's checks run under Node.js
    nodejs
    # headless screens, PDF checks, a private CUPS daemon, packaging checks
    xvfb xauth imagemagick poppler-utils cups cups-client cups-bsd
    desktop-file-utils appstream dpkg-dev file x11-utils
    # the package's Debian checks and its file type as a desktop resolves it
    lintian xdg-utils shared-mime-info libglib2.0-bin libfile-mimeinfo-perl
    # the program under a window manager (also the benchmarks'), driven by
    # xdotool and read over AT-SPI in a D-Bus session of its own
    openbox xdotool at-spi2-core python3-pyatspi dbus-daemon dbus-bin
    # fuzzing and sanitizers; llvm gives the llvm-symbolizer that turns the
    # addresses in libFuzzer and clang sanitizer reports into file:line
    clang libclang-rt-14-dev llvm
    # the layout check (tools/formato.sh)
    clang-format-14
    # the editable report converted and read back (tst_DocumentoOdt); unzip
    # opens it in the screens' test
    libreoffice-writer-nogui unzip
)

case "${1:-build}" in
build) PACKAGES=("${BUILD[@]}") ;;
test) PACKAGES=("${TEST[@]}") ;;
*) PACKAGES=("$@") ;;
esac

# A name listed twice is a slip in the lists above.
doppi=$(printf '%s\n' "${PACKAGES[@]}" | sort | uniq -d)
[ -z "$doppi" ] || { echo "listed twice: $doppi" >&2; exit 1; }

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "apt-get is not available: this needs the equivalents of these Debian 12 packages:"
    echo "    ${PACKAGES[*]}"
    if [ "${1:-build}" = build ]; then
        for c in cmake ninja c++; do
            command -v "$c" >/dev/null || { echo "$c not found: install it first" >&2; exit 1; }
        done
    fi
    exit 0
fi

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
# Another apt run (a parallel build's, the system's) holds dpkg's lock for a
# while: wait for it instead of failing at once.
APT=(apt-get -o DPkg::Lock::Timeout=600)
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive "${APT[@]}" update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive "${APT[@]}" install -y -qq --no-install-recommends "${missing[@]}"
