#!/usr/bin/env bash
# Installs the Debian packages Quill needs to build, test and run, and makes
# the fonts the controls ask for by name resolve to installed substitutes.
# Safe to run again: it installs only what is missing.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build git pkg-config
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins
    # the Designer plug-in and its tests: Qt UiTools needs the OpenGL widgets' CMake files
    libqt6opengl6-dev
    # the accessibility tests switch the headless platform's accessibility on
    qt6-base-private-dev
    # the Designer plug-in edits the button's picture with Designer's pixmap editor
    qt6-tools-private-dev
    libgl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    python3
    xvfb xauth xdotool xclip openbox x11-utils x11-xserver-utils x11-xkb-utils
    imagemagick
    # screen-reader access under Xvfb: a session bus (dbus-daemon, dbus-send),
    # the accessibility bus on it and the Python client a screen reader uses
    at-spi2-core dbus-daemon dbus-bin python3-pyatspi
    # benchmarks only: the editor component the memo is measured against
    libqscintilla2-qt6-dev
    fontconfig fonts-liberation2 fonts-dejavu-core
)

FONT_ALIASES=/etc/fonts/conf.d/30-quill-font-substitutes.conf

if [ "$(id -u)" -eq 0 ]; then
    as_root() { "$@"; }
else
    as_root() { sudo -n "$@"; }
fi

missing_packages() {
    local package
    for package in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            echo "$package"
        fi
    done
}

install_missing_packages() {
    local missing
    mapfile -t missing < <(missing_packages)
    if [ "${#missing[@]}" -eq 0 ]; then
        return
    fi
    echo "setup: installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The controls name "Verdana" and "Courier New"; neither is free software, so
# map them to metric-compatible (Liberation Mono) or close (DejaVu Sans)
# substitutes. Then every machine measures text in the same fonts.
install_font_aliases() {
    local wanted
    wanted=$(cat <<'XML'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<!-- Written by Quill's scripts/setup.sh. -->
<fontconfig>
  <alias binding="same">
    <family>Verdana</family>
    <prefer><family>DejaVu Sans</family></prefer>
  </alias>
  <alias binding="same">
    <family>Courier New</family>
    <prefer><family>Liberation Mono</family></prefer>
  </alias>
</fontconfig>
XML
)
    if [ -f "$FONT_ALIASES" ] && [ "$(cat "$FONT_ALIASES")" = "$wanted" ]; then
        return
    fi
    echo "setup: writing $FONT_ALIASES"
    printf '%s\n' "$wanted" | as_root tee "$FONT_ALIASES" >/dev/null
    as_root fc-cache -f >/dev/null
}

install_missing_packages
install_font_aliases
