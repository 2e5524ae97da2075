#!/usr/bin/env bash
# The Windows module, loaded by the Windows build of the command-line host
# under Wine, against the Linux module loaded by the Linux host:
#   cross-platform-test.sh info    the host sees the same identity, buses and
#                                  parameters (the whole `info` report)
#   cross-platform-test.sh render  a phrase rendered with the default settings
#                                  (every stage of the chain switched on) gives
#                                  the same samples
#   cross-platform-test.sh state   a state saved on one platform restores on
#                                  the other: same sound, and saved again, the
#                                  same bytes
# CTest passes ZYRVANE_LINUX_HOST, ZYRVANE_LINUX_BUNDLE, ZYRVANE_COMPARE_RENDERS,
# ZYRVANE_HOST_PARAMETER_COUNT and ZYRVANE_TEST_OUTPUT besides the Wine settings.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"

windows_host="$windows_build/tools/host/zyrvane-host_artefacts/Release/zyrvane-host.exe"
require_windows_build "$windows_host"

linux_host="${ZYRVANE_LINUX_HOST:?}"
linux_bundle="${ZYRVANE_LINUX_BUNDLE:?}"
compare="${ZYRVANE_COMPARE_RENDERS:?}"
parameter_count="${ZYRVANE_HOST_PARAMETER_COUNT:?}"
test_name="${1:?usage: cross-platform-test.sh info|render|state}"

# Both hosts write their files into this test's own directory, the Windows one
# through Wine's drive Z:, which maps the Linux root.
out="${ZYRVANE_TEST_OUTPUT:?}/$test_name"
rm -rf "$out"
mkdir -p "$out"
cd "$out"

on_linux()   { "$linux_host" "$@"; }
on_windows() { wine64 "$windows_host" "$@" | tr -d '\r'; }

# The samples of the two builds differ by rounding only: glibc and mingw-w64
# round some results of sin, exp, exp2, pow and tan differently in the last
# place (the code itself is the same: one GCC version, baseline x86-64, so no
# fused multiply-add on either side), and the filters, the delay feedback, the
# distortion and the reverb carry those differences on. Measured: below 1e-6
# with peaks near full scale. 1e-5 (-100 dBFS, a third of a 16-bit step) leaves
# a wide margin for that and still fails on any real difference in processing.
tolerance=1e-5

# A chord whose notes start and stop at different times, then a low note, and
# two seconds of delay and reverb tail after it.
phrase="0:60:1.5,0.25:64:1.25,0.5:67:1,0.75:72:0.5,2:48:0.75"
render_options=(--notes "$phrase" --seconds 4.75 --rate 48000 --block 512)

case "$test_name" in
info)
    on_linux info "$linux_bundle" > linux.txt
    on_windows info "$windows_bundle" > windows.txt
    grep -q "^Parameters: *$parameter_count\$" linux.txt || fail "the Linux host does not see $parameter_count parameters"
    if ! diff -u linux.txt windows.txt; then
        fail "the Windows host sees another plug-in (- Linux, + Windows)"
    fi
    cat windows.txt
    ;;

render)
    on_linux render "$linux_bundle" --out linux.wav "${render_options[@]}" > /dev/null
    on_windows render "$windows_bundle" --out windows.wav "${render_options[@]}" > /dev/null
    "$compare" linux.wav windows.wav "$tolerance"
    ;;

state)
    # Values far from the defaults, so that a state that did not arrive would
    # be heard.
    linux_settings=(--set o1wave=SAW --set o2level=0.9 --set cutoff=0.3 --set drive=0.8 --set revon=Off)
    windows_settings=(--set o3wave=SQUARE --set o1detune=-5 --set delayon=Off --set hpf=400 --set master=0.5)

    on_linux render "$linux_bundle" --out default.wav "${render_options[@]}" > /dev/null

    # Linux saves, Windows restores and saves again.
    on_linux render "$linux_bundle" --out linux-set.wav "${render_options[@]}" "${linux_settings[@]}" \
        --save-state linux.state > /dev/null
    on_windows render "$windows_bundle" --out windows-restored.wav "${render_options[@]}" \
        --load-state linux.state --save-state windows-resaved.state > /dev/null

    # Windows saves, Linux restores and saves again.
    on_windows render "$windows_bundle" --out windows-set.wav "${render_options[@]}" "${windows_settings[@]}" \
        --save-state windows.state > /dev/null
    on_linux render "$linux_bundle" --out linux-restored.wav "${render_options[@]}" \
        --load-state windows.state --save-state linux-resaved.state > /dev/null

    for settings in linux-set windows-set; do
        status=0
        "$compare" default.wav "$settings.wav" 1e-3 > /dev/null || status=$?
        [ "$status" -eq 1 ] || fail "$settings.wav sounds like the defaults: the check would prove nothing"
    done

    echo "Linux state restored on Windows:"
    "$compare" linux-set.wav windows-restored.wav "$tolerance" || fail "Windows does not restore the Linux state"
    cmp linux.state windows-resaved.state || fail "Windows saves the restored Linux state differently"

    echo "Windows state restored on Linux:"
    "$compare" windows-set.wav linux-restored.wav "$tolerance" || fail "Linux does not restore the Windows state"
    cmp windows.state linux-resaved.state || fail "Linux saves the restored Windows state differently"
    ;;

*)
    fail "unknown test $test_name"
    ;;
esac
