#!/usr/bin/env bash
# Whole-process benchmark of the command-line tool: `compile` and `esi` on a
# generated maximal project (256 + 256 enabled variables of every type with
# 40-character names, 16 + 16 groups, an initial value on every slave-to-master
# variable), each beside the floor of a durable write of the same bytes:
# `dd if=<the bytes> of=<file> conv=fsync status=none`, one process that writes
# the output and waits for the disk. Prints the medians and their ratio; a
# third line sets compile beside two such dd, one per image, as compile
# itself waits for each of its two files.
#
#   bench/cli.sh [PATH_TO_cfq4410-cli]       (default: build/bin/cfq4410-cli)
#
# RUNS (default 30) and WARMUP (default 5) set hyperfine's runs per command.
# Give it the tool of an optimised build (build/, RelWithDebInfo, or
# build-release/ as users run it) and an idle machine: it measures, it does
# not judge.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/bin/cfq4410-cli}
runs=${RUNS:-30}
warmup=${WARMUP:-5}

if ! command -v hyperfine >/dev/null; then
  echo "bench/cli.sh needs hyperfine: apt-get install -y hyperfine" >&2
  exit 2
fi
[ -x "$cli" ] || { echo "no tool at $cli: build it first (scripts/build.sh build)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/cfq-cli-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
project=$work/Maximal
mkdir -p "$project"

# The names the in-process benchmark (bench_outputs) uses: 40 characters.
name() { printf 'Process_variable_with_a_long_name_%d' $((100000 + $1)); }

# Type, Length and initial value of each type of the editor's list.
samples=("Bool;1;1" "Int8;1;-5" "Int16;2;-2" "Int32;4;123456" "UInt8;1;200" "UInt16;2;\$FFFF"
         "UInt32;4;4294967295" "Float32;4;1.5" "String;20;Hello device" "Array;8;0102030405060708")

write_variables_csv() { # $1: s2m or m2s
  if [ "$1" = s2m ]; then echo "Enable;Type;Length;Name;InitValue;Mnemonic"; else echo "Enable;Type;Length;Name;Mnemonic"; fi
  for ((i = 0; i < 256; i++)); do
    IFS=';' read -r type length init <<<"${samples[i % ${#samples[@]}]}"
    if [ "$1" = s2m ]; then
      echo "Y;$type;$length;$(name "$i");$init;"
    else
      echo "Y;$type;$length;$(name "$i");"
    fi
  done
}

write_groups() {
  printf '<PROFINET_Master_to_Modbus_TCP_Master>'
  for direction in Slave_to_Master Master_to_Slave; do
    printf '<%s>' "$direction"
    for ((k = 0; k < 16; k++)); do
      printf '<row Group_Name="%s" Num_Variables="16" Mnemonic=""/>' "$(name $((1000 + k)))"
    done
    printf '</%s>' "$direction"
  done
  printf '</PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.001-->'
}

cp "$root/src/resources/example/Weighing_Scale/ParGen.xml" "$project/"
write_groups >"$project/EtherCAT_Slave_Group.xml"
write_variables_csv s2m >"$work/s2m.csv"
write_variables_csv m2s >"$work/m2s.csv"
"$cli" import-csv "$project" s2m "$work/s2m.csv" >/dev/null
"$cli" import-csv "$project" m2s "$work/m2s.csv" >/dev/null

# The output bytes once, as the floor writes them.
"$cli" compile "$project" >/dev/null
"$cli" esi "$project" "$work/esi.xml" >/dev/null
cp "$project/bin/bank1.bin" "$project/bin/bank2.bin" "$work/"
cat "$work/bank1.bin" "$work/bank2.bin" >"$work/images.bin"
echo "maximal project: bank1.bin $(stat -c %s "$work/bank1.bin") B," \
     "bank2.bin $(stat -c %s "$work/bank2.bin") B, ESI $(stat -c %s "$work/esi.xml") B"

# Median in milliseconds of each command of a hyperfine CSV export, in order
# (the commands' names hold no comma).
medians() { awk -F, 'NR > 1 { printf "%.3f\n", $4 * 1000 }' "$1"; }

# Runs the tool's command and a floor side by side and prints both medians and
# their ratio. $1: what is measured, $2: the tool's command, $3: the floor's
# name, $4: the floor's command; further arguments go to hyperfine.
compare() {
  local what=$1 tool=$2 floor_name=$3 floor=$4
  shift 4
  hyperfine "$@" --style basic --warmup "$warmup" --runs "$runs" --export-csv "$work/run.csv" \
    --command-name "$what" "$tool" --command-name "$floor_name" "$floor" >&2
  mapfile -t median < <(medians "$work/run.csv")
  awk -v what="$what" -v tool="${median[0]}" -v name="$floor_name" -v floor="${median[1]}" \
    'BEGIN { printf "%-8s %8.3f ms   %-34s %8.3f ms   ratio %.2f\n", what, tool, name, floor, tool / floor }'
}

dd_fsync() { echo "dd if=$1 of=$2 conv=fsync status=none"; }

summary=$(compare compile "$cli compile $project" "dd conv=fsync of both images" \
  "$(dd_fsync "$work/images.bin" "$work/floor.out")" -N)
summary+=$'\n'$(compare esi "$cli esi $project $work/out.xml" "dd conv=fsync of the ESI file" \
  "$(dd_fsync "$work/esi.xml" "$work/floor.out")" -N)
# compile makes two durable files, bank1.bin and then bank2.bin, each waited
# for on its own; dd makes one a process, so this floor runs two in a shell
# (hyperfine takes the shell's own start off both commands).
summary+=$'\n'$(compare compile "$cli compile $project" "two dd conv=fsync: one per image" \
  "$(dd_fsync "$work/bank1.bin" "$work/floor1.out"); $(dd_fsync "$work/bank2.bin" "$work/floor2.out")")
echo "$summary"
