#!/usr/bin/env bash
# Reads the module's version resource back through the Windows API under Wine:
# company, description and product name "Zyrvane", file and product version
# 1.0.0 (1.0.0.0 in the numeric fields), and nothing else in it.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
dump="$windows_build/version-info-dump.exe"
require_windows_build "$dump"

actual="$(wine64 "$dump" "$windows_module")"
expected="FileVersion.numeric=1.0.0.0
ProductVersion.numeric=1.0.0.0
FileType=2
FileOS=0x40004
Translation=040904b0
CompanyName=Zyrvane
FileDescription=Zyrvane
FileVersion=1.0.0
ProductName=Zyrvane
ProductVersion=1.0.0"

if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "version resource differs (expected < > actual)"
fi
echo "$actual"
