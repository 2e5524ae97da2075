# Sourced by the Windows test scripts: a quiet, headless Wine in the test
# build's private prefix. CTest sets ZYRVANE_WINEPREFIX, ZYRVANE_WINE64,
# ZYRVANE_WINESERVER and ZYRVANE_WINDOWS_BUILD_DIR.

export WINEPREFIX="${ZYRVANE_WINEPREFIX:?}"
export WINEARCH=win64
export WINEDEBUG=-all
# No .NET or HTML engine (their installers would otherwise be offered when the
# prefix is created), and no desktop menu entries written into $HOME.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

windows_build="${ZYRVANE_WINDOWS_BUILD_DIR:?}"
windows_bundle="$windows_build/Zyrvane_artefacts/Release/VST3/Zyrvane V1.27.vst3"
windows_module="$windows_bundle/Contents/x86_64-win/Zyrvane V1.27.vst3"

wine64() { "${ZYRVANE_WINE64:?}" "$@"; }
wineserver() { "${ZYRVANE_WINESERVER:?}" "$@"; }

# Fails the test with a pointer to the build command when the Windows build is
# missing (tools/test.sh makes it before running the tests).
require_windows_build() {
    local file
    for file in "$windows_module" "$@"; do
        if [ ! -e "$file" ]; then
            echo "missing $file: run tools/build-windows.sh first" >&2
            exit 1
        fi
    done
}

fail() { echo "FAIL: $*" >&2; exit 1; }
