#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libicu-dev libjpeg62-turbo-dev libfontconfig-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev clang-format
    fonts-liberation2 fonts-dejavu-core qt6-translations-l10n
    xvfb xauth
    librsvg2-bin desktop-file-utils appstream shared-mime-info dpkg-dev
    # the Debian package's generator looks at the built files with `file`
    file
    # the accessibility tests: Qt's platform switch for accessibility, and a screen reader's bus read from outside
    qt6-base-private-dev at-spi2-core python3-pyatspi dbus-daemon dbus-bin openbox xdotool
    # a real spreadsheet that reads the exported CSV in the tests
    libreoffice-calc-nogui
    # the print tests read their PDFs back with pdftotext and render them with pdftoppm
    poppler-utils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
