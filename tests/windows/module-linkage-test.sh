#!/usr/bin/env bash
# The Windows module's bundle layout, file format, exported entry points and
# DLL imports: a PE32+ DLL for x86-64 that exports exactly the three VST3 module
# entry points and needs no DLL that Windows does not ship (the C++ runtime,
# threads, zlib, libpng and libjpeg are linked in).
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
objdump="${ZYRVANE_MINGW_OBJDUMP:?}"
require_windows_build

headers="$("$objdump" -p "$windows_module")"

grep -q 'file format pei-x86-64' <<<"$headers" || fail "not a PE32+ x86-64 image"
grep -q '^Magic[[:space:]]*020b' <<<"$headers" || fail "optional header is not PE32+"
grep -Eq '^[[:space:]]*DLL$' <<<"$headers" || fail "not flagged as a DLL"

exports="$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" \
    | sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p' | sort | tr '\n' ' ')"
[ "$exports" = "ExitDll GetPluginFactory InitDll " ] || fail "exports are '$exports'"

# DLLs of every Windows installation (Windows 7 and later) that the framework uses.
system_dlls=(advapi32.dll comdlg32.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
             oleaut32.dll rpcrt4.dll shell32.dll shlwapi.dll user32.dll version.dll wininet.dll winmm.dll
             ws2_32.dll wsock32.dll)
imports="$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort -u)"
[ -n "$imports" ] || fail "no import table found"
for dll in $imports; do
    [[ " ${system_dlls[*]} " == *" $dll "* ]] || fail "imports $dll, which Windows does not provide"
done

[ "$(find "$windows_bundle" -type f | wc -l)" -eq 1 ] || fail "the bundle holds more than the module: $(find "$windows_bundle" -type f)"
echo "exports: $exports"
echo "imports: $(tr '\n' ' ' <<<"$imports")"
