#!/usr/bin/env bash
# Creates the tests' private Wine prefix and keeps one Wine server running for
# all the tests (setup), or stops it (cleanup).
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"

case "${1:?usage: wine-prefix.sh setup|cleanup}" in
setup)
    if [ ! -e "$WINEPREFIX/system.reg" ]; then
        rm -rf "$WINEPREFIX"
        wine64 wineboot --init > "$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; exit 1; }
        # No display driver: windows the framework makes (message windows) stay
        # inside Wine, and the tests need no X server.
        wine64 reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >> "$WINEPREFIX.log" 2>&1
        wineserver -w
    fi
    # One persistent server for all the tests spares each Wine process the
    # start-up. Wine's own background processes (services, plug and play, RPC)
    # start with the first program and outlive it, keeping whatever output it
    # had: start them here, away from the tests' output pipes, which CTest
    # would otherwise wait on for ever.
    wineserver -p > /dev/null 2>&1 < /dev/null
    wine64 wineboot > /dev/null 2>&1 < /dev/null
    ;;
cleanup)
    wineserver -k > /dev/null 2>&1 || true
    ;;
esac
