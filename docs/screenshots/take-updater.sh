#!/usr/bin/env bash
# Takes the pictures of the stand-in updater's window, run as the configurator
# runs it, against the device simulator on 127.0.0.1 (../../../shared/tools/drive
# by default; set DRIVE to the drive tool elsewhere):
#   updater-window-running.png  an update of firmware and both images, running;
#   updater-window.png          the same update, done;
#   updater-window-failure.png  a job whose image file is missing, refused.
# A relay on loopback holds each request a few milliseconds, so that the
# update runs long enough to be seen.
#   docs/screenshots/take-updater.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
drive=${DRIVE:-$root/../shared/tools/drive}
bin=$root/build/bin
[ -x "$bin/Ethernet_Update" ] || { echo "take-updater.sh: build first" >&2; exit 2; }

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

# Serves 127.0.0.1 and hands every datagram to the simulator after a pause;
# prints its port.
relay() {
  exec python3 -u - "$1" <<'PY'
import select, socket, sys, time
device = ("127.0.0.1", int(sys.argv[1]))
front = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
front.bind(("127.0.0.1", 0))
back = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
back.connect(device)
print(front.getsockname()[1])
updater = None
while True:
    ready, _, _ = select.select([front, back], [], [])
    if front in ready:
        data, updater = front.recvfrom(2048)
        time.sleep(0.004)
        back.send(data)
    if back in ready and updater:
        front.sendto(back.recv(2048), updater)
PY
}

# The job file the configurator writes, for a device on loopback.
write_job() {
  local port=$1 job=$2
  {
    printf '<Ethernet_Update><Version>1000</Version><IP_Address_Dev>127.0.0.1</IP_Address_Dev>'
    printf '<Boot_Port>%s</Boot_Port><Operations>' "$port"
    for operation in "$work/MASTER/SimQ4410.sim 0x08000" "$work/PROJECTS/Line4/bin/bank1.bin 0x07000" \
                     "$work/PROJECTS/Line4/bin/bank2.bin 0x80000"; do
      set -- $operation
      printf '<Operation><Ope_FileName>%s</Ope_FileName><Ope_Start_Address>%s</Ope_Start_Address>' "$1" "$2"
      printf '<Ope_Read_Back>1</Ope_Read_Back><Ope_GoToApp_After>0</Ope_GoToApp_After></Operation>'
    done
    printf '</Operations></Ethernet_Update>\n'
  } >"$job"
}

# The window's part of the screen in picture NAME, as the drive log's window
# list tells it, saved as TARGET.
cut_window() {
  local log=$1 name=$2 target=$3 geometry
  geometry=$(grep ' at ' "$log" | grep Ethernet_Update | tail -n 1 |
             sed 's/.* at \([0-9]*\),\([0-9]*\) \([0-9x]*\)$/\3+\1+\2/')
  convert "$work/$name.png" -crop "$geometry" +repage "$target"
}

# Runs the updater under the drive tool with the steps; they must end with the
# updater's own end, which the drive tool reports as a failed step.
run_drive() {
  local log=$1 steps=$2
  "$drive" "$work" "$steps" -- env CFQ_JOB_FILE="$work/job.xml" "$bin/Ethernet_Update" >"$work/$log" 2>&1 || true
  cat "$work/$log"
  grep -q "step failed: the program has ended" "$work/$log" ||
    { echo "take-updater.sh: the updater did not end as expected:" >&2; cat "$work/program.log" >&2; exit 1; }
}

mkdir -p "$work/MASTER" "$work/PROJECTS/Line4/bin"
head -c 409600 /dev/urandom >"$work/MASTER/SimQ4410.sim"
head -c 2048 /dev/urandom >"$work/PROJECTS/Line4/bin/bank1.bin"
head -c 16968 /dev/urandom >"$work/PROJECTS/Line4/bin/bank2.bin"

"$bin/cfq4410-devsim" --image "$work/device.img" --port 0 >"$work/devsim.log" &
pids+=($!)
for _ in $(seq 50); do grep -q listening "$work/devsim.log" && break; sleep 0.1; done
device_port=$(sed -n 's/^listening 127.0.0.1://p' "$work/devsim.log")
relay "$device_port" >"$work/relay.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/relay.log" ] && break; sleep 0.1; done
write_job "$(head -n 1 "$work/relay.log")" "$work/job.xml"

echo "== the update, done"
# A picture every quarter second until the updater has closed its window and
# ended by itself, which ends the drive's steps.
{
  echo "wait Ethernet_Update"
  echo "windows"
  for shot in $(seq -w 99); do echo "shot run-$shot"; echo "sleep 0.2"; done
} >"$work/done.steps"
run_drive done.log "$work/done.steps"
# The shots of the window: the screen is empty once it has closed.
shown=()
for picture in "$work"/run-*.png; do
  [ "$(convert "$picture" -format '%[fx:standard_deviation>0]' info:)" = 1 ] && shown+=("$(basename "$picture" .png)")
done
[ ${#shown[@]} -ge 2 ] || { echo "take-updater.sh: the window was not seen running" >&2; exit 1; }
cut_window "$work/done.log" "${shown[$(( ${#shown[@]} / 2 ))]}" "$here/updater-window-running.png"
cut_window "$work/done.log" "${shown[-1]}" "$here/updater-window.png"

echo "== a missing file"
rm "$work/PROJECTS/Line4/bin/bank1.bin"
# The user presses Close, at the bottom right of the refused job's window.
printf '%s\n' "wait Ethernet_Update" "shot failure" "windows" "sleep 2" "click 508 149" \
  >"$work/failure.steps"
run_drive failure.log "$work/failure.steps"
cut_window "$work/failure.log" failure "$here/updater-window-failure.png"

for picture in updater-window-running updater-window updater-window-failure; do
  echo "   $here/$picture.png"
done
