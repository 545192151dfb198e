#!/usr/bin/env bash
# The Windows installer as a user meets it, under Wine on a private Xvfb
# display, in a network namespace of its own that has nothing but loopback:
#
#   scripts/smoke-windows.sh SETUP.EXE BUILD_DIR      (scripts/package-windows.sh runs it)
#
# 1. A fresh Wine prefix; the installer run silently (/S); the program folder,
#    the Start-menu entry and the uninstaller's entry checked.
# 2. The installed configurator started through its Start-menu entry and
#    driven with real clicks and key presses (scripts/smoke-windows.steps):
#    every window of the main window shown and photographed, the example
#    project opened, its ESI file written, and Update Device run against
#    127.0.0.1, where the Windows device simulator of BUILD_DIR answers. The
#    simulator's memory must then hold the project's two images.
# 3. The installed command-line tool writes the report as PDF, whose text is
#    read back.
# 4. The uninstaller run silently: the installed files are gone, what the
#    user made is still there.
# The screenshots land in BUILD_DIR/smoke; look at them.
set -euo pipefail
setup=$(realpath "$1")
build=$(realpath "$2")
cd "$(dirname "$0")/.."
root=$PWD

# Loopback only: whatever the programs try, nothing leaves this machine.
if [ "${CFQ_SMOKE_IN_NAMESPACE:-0}" != 1 ]; then
  exec unshare --net env CFQ_SMOKE_IN_NAMESPACE=1 bash -c 'ip link set lo up && exec "$0" "$@"' \
    "$0" "$setup" "$build"
fi

say() { printf 'smoke-windows: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

out=$build/smoke
rm -rf "$out"
mkdir -p "$out"
cache=${CFQ_MINGW_CACHE:-$HOME/.cache/cfq4410}
export WINEPREFIX=$cache/wine-smoke
rm -rf "$WINEPREFIX"
# shellcheck source=scripts/lib/wine-session.sh
source scripts/lib/wine-session.sh
wine=/usr/lib/wine/wine64
# A Linux path as the Windows programs see it (Wine's drive Z: is /).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# --- 1. install ----------------------------------------------------------------

$wine "$(windows_path "$setup")" /S
program_dir="$WINEPREFIX/drive_c/Program Files/CFQ4410"
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/CFQ4410"
shortcut="$start_menu/CFQ4410 configurator.lnk"
for file in cfq4410.exe cfq4410-cli.exe Ethernet_Update.exe Uninstall.exe qt.conf \
            LANGUAGE/Deutsch.lng PROJECTS/Weighing_Scale/ParGen.xml; do
  [ -e "$program_dir/$file" ] || die "the installer left out $file"
done
[ -d "$program_dir/PROJECTS/Weighing_Scale/bin" ] || die "the installer left out the example's bin folder"
[ -f "$shortcut" ] || die "no Start-menu entry at $shortcut"
$wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\CFQ4410' /v DisplayVersion >"$out/uninstall-key.txt" 2>&1 ||
  die "no entry in the list of installed programs"
say "installed into $program_dir"

# --- 2. the configurator through its Start-menu entry ---------------------------

project="$program_dir/PROJECTS/Weighing_Scale"
device=$out/device.img
# The ESI file is written under the name the save dialog suggests, in the
# project folder.
esi_name=Weighing_Scale.xml
esi="$project/$esi_name"
# Wine's desktop process starts with the first program and keeps the display
# it found; the installer had none, so the server goes, and everything of
# this part starts under the drive tool's display: the device simulator, then
# the configurator through its shortcut. Windows opens a shortcut without
# handing back the program it starts, so the driven command waits for the
# configurator's process itself.
/usr/lib/wine/wineserver -k
/usr/lib/wine/wineserver -w
started_from_shortcut() {
  $wine "$devsim" --image "$device_path" >"$out/devsim.log" 2>&1 &
  for _ in $(seq 100); do grep -q listening "$out/devsim.log" && break; sleep 0.1; done
  grep -q "listening 127.0.0.1:" "$out/devsim.log" || return 1
  $wine start /unix "$shortcut"
  for _ in $(seq 600); do pgrep -f 'CFQ4410\\cfq4410.exe' >/dev/null && break; sleep 0.1; done
  while pgrep -f 'CFQ4410\\cfq4410.exe' >/dev/null; do sleep 0.5; done
}
export -f started_from_shortcut
export wine shortcut out devsim="$build/bin/cfq4410-devsim.exe" device_path
device_path=$(windows_path "$device")
"$root/../shared/tools/drive" "$out" scripts/smoke-windows.steps -- bash -c started_from_shortcut |
  tee "$out/drive.log"
grep -q "listening 127.0.0.1:" "$out/devsim.log" || die "the device simulator did not start: $(cat "$out/devsim.log")"
grep -q "all steps done" "$out/drive.log" || die "the steps stopped; see $out/failed.png"
# What runs next needs no display.
/usr/lib/wine/wineserver -k
/usr/lib/wine/wineserver -w

[ -s "$esi" ] || die "the ESI file was not written"
grep -q '<EtherCATInfo' "$esi" || die "$esi_name is no ESI file"
for bank in bank1 bank2; do
  [ -s "$project/bin/$bank.bin" ] || die "Update Device compiled no $bank.bin"
done
# The device's memory holds both images where the job file loads them.
address_of() { printf '%d' "$(sed -n -E "s/.*$1 = (0x[0-9A-Fa-f]+);.*/\1/p" src/deviceimage/DeviceMemory.h)"; }
compare_bank() {
  local bank=$1 address=$2 size
  size=$(stat -c %s "$project/bin/$bank.bin")
  $wine "$build/bin/cfq4410-devsim.exe" --dump "$(windows_path "$device")" "$address" "$size" \
    "$(windows_path "$out/$bank-device.bin")"
  cmp "$project/bin/$bank.bin" "$out/$bank-device.bin" || die "the device does not hold $bank.bin"
}
compare_bank bank1 "$(address_of kParameterImageAddress)"
compare_bank bank2 "$(address_of kProcessDataBase)"
say "the configurator wrote the ESI file and updated the simulated device"

# --- 3. the report through the installed command-line tool ----------------------

report=$out/report.pdf
$wine "$program_dir/cfq4410-cli.exe" report "$(windows_path "$project")" "$(windows_path "$report")"
pdftotext -layout "$report" "$out/report.txt"
for expected in Weighing_Scale "Slave To Master" "Master To Slave"; do
  grep -q "$expected" "$out/report.txt" || die "the report's PDF shows no \"$expected\""
done
say "the report's PDF reads back ($(wc -l <"$out/report.txt") lines)"

# --- 4. uninstall ------------------------------------------------------------------

$wine "$program_dir/Uninstall.exe" /S
# The uninstaller copies itself away and removes the program from there,
# itself last.
for _ in $(seq 600); do [ -e "$program_dir/Uninstall.exe" ] || break; sleep 0.1; done
for file in "$program_dir/cfq4410.exe" "$program_dir/Qt6Core.dll" "$program_dir/LANGUAGE/Deutsch.lng" "$shortcut"; do
  [ ! -e "$file" ] || die "the uninstaller left $file"
done
for file in "$esi_name" bin/bank1.bin bin/bank2.bin; do
  [ -f "$project/$file" ] || die "the uninstaller removed the user's $file"
done
say "uninstalled; the user's files stayed"
