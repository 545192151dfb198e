#!/usr/bin/env bash
# The Windows command-line tool must write the same bytes as the Linux one:
# device images, ESI file, placed and imported variable documents and CSV
# exports, on the example project, a maximal project (256 + 256 variables of
# every type, 16 + 16 groups) and random projects, some of them with names
# beyond ASCII.
#
#   CompareCliOutputs.sh LINUX_CLI WINDOWS_CLI EMULATOR EXAMPLE_PROJECT [RANDOM_PROJECTS]
set -euo pipefail
linux_cli=$1 windows_cli=$2 emulator=$3 example=$4 random_projects=${5:-50}

work=$(mktemp -d "${TMPDIR:-/tmp}/cfq-windows-outputs-XXXXXX")
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
failures=0

types=(Bool Int8 Int16 Int32 UInt8 UInt16 UInt32 Float32 Array String)
words=(Weight Tare Zero Status Speed Förderband Ü1 装置 Привод Temp_°C Level Alarm Count Mode Set)

pick() { # a random entry of the named array
  local -n list=$1
  echo "${list[RANDOM % ${#list[@]}]}"
}

random_name() { echo "$(pick words)_$((RANDOM % 1000))"; }

hex_digits() { # $1 bytes as hexadecimal digits
  local i out=""
  for ((i = 0; i < $1; i++)); do out+=$(printf '%02X' $((RANDOM % 256))); done
  echo "$out"
}

# An initial value that the variable editor accepts for the type.
initial_value() { # $1 type, $2 length
  case $1 in
    Bool) echo $((RANDOM % 2)) ;;
    Int8) echo $((RANDOM % 256 - 128)) ;;
    UInt8) echo $((RANDOM % 256)) ;;
    Int16) echo $((RANDOM - 16384)) ;;
    UInt16) echo "\$$(printf '%X' $((RANDOM * 2)))" ;;
    Int32) echo $((RANDOM * RANDOM - 500000000)) ;;
    UInt32) echo $((RANDOM * 65536 + RANDOM)) ;;
    Float32) echo "$((RANDOM % 2000 - 1000)).$((RANDOM % 100))" ;;
    Array) hex_digits $((RANDOM % $2 + 1)) ;;
    String) local text; text=$(random_name); echo "${text:0:$2}" ;;
  esac
}

variables_csv() { # $1 s2m|m2s, $2 rows, $3 1 for the maximal project
  if [ "$1" = s2m ]; then echo "Enable;Type;Length;Name;InitValue;Mnemonic"; else echo "Enable;Type;Length;Name;Mnemonic"; fi
  local i type length enable init
  for ((i = 0; i < $2; i++)); do
    if [ "$3" = 1 ]; then type=${types[i % ${#types[@]}]}; enable=Y; else type=$(pick types); enable=$( ((RANDOM % 5)) && echo Y || echo N); fi
    case $type in Array | String) length=$((RANDOM % 40 + 1)) ;; *) length=1 ;; esac
    init=$(initial_value "$type" "$length")
    if [ "$1" = s2m ]; then
      echo "$enable;$type;$length;$(random_name);$init;$(pick words) $i"
    else
      echo "$enable;$type;$length;$(random_name);$(pick words) $i"
    fi
  done
}

groups_document() { # $1 groups per direction, $2 variables per group (0: random)
  printf '<PROFINET_Master_to_Modbus_TCP_Master>'
  local direction k count
  for direction in Slave_to_Master Master_to_Slave; do
    printf '<%s>' "$direction"
    for ((k = 0; k < $1; k++)); do
      count=$2
      [ "$count" = 0 ] && count=$((RANDOM % 20 + 1))
      printf '<row Group_Name="%s" Num_Variables="%d" Mnemonic="%s"/>' "$(random_name)" "$count" "$(pick words)"
    done
    printf '</%s>' "$direction"
  done
  printf '</PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.001-->'
}

parameters_document() { # the example's parameters with another identity and serial line
  sed -e "s|<EtherCAT_Slave_Name>[^<]*<|<EtherCAT_Slave_Name>$(random_name)<|" \
      -e "s|<EtherCAT_Slave_Node_Address>[^<]*<|<EtherCAT_Slave_Node_Address>$((RANDOM % 65535))<|" \
      -e "s|<EtherCAT_Slave_Revision_Number>[^<]*<|<EtherCAT_Slave_Revision_Number>$((RANDOM % 100))<|" \
      -e "s|<SERIAL_BAUDRATE>[^<]*<|<SERIAL_BAUDRATE>$((RANDOM % 8))<|" \
      -e "s|<SERIAL_PARITY>[^<]*<|<SERIAL_PARITY>$((RANDOM % 3))<|" \
      -e "s|<Ethernet_IP4>[^<]*<|<Ethernet_IP4>$((RANDOM % 254 + 1))<|" \
      "$example/ParGen.xml"
}

# A project from CSV tables and documents, its variable document written by
# the Linux tool's import.
make_project() { # $1 folder, $2 groups, $3 variables per group, $4 rows, $5 maximal
  mkdir -p "$1/bin"
  parameters_document >"$1/ParGen.xml"
  groups_document "$2" "$3" >"$1/EtherCAT_Slave_Group.xml"
  variables_csv s2m "$4" "$5" >"$1.s2m.csv"
  variables_csv m2s "$4" "$5" >"$1.m2s.csv"
  "$linux_cli" import-csv "$1" s2m "$1.s2m.csv" >/dev/null
  "$linux_cli" import-csv "$1" m2s "$1.m2s.csv" >/dev/null
}

# Runs a command with one tool and notes its exit code beside its project
# (the second argument), with what the tool printed to its error stream.
run() { # $1 linux|windows, then the command and its arguments
  local tool=$1 code=0
  shift
  if [ "$tool" = linux ]; then
    "$linux_cli" "$@" >/dev/null 2>"$2/stderr" || code=$?
  else
    "$emulator" "$windows_cli" "$@" >/dev/null 2>"$2/stderr" || code=$?
    # A run under Wine has once ended with an exit code of its own while
    # writing the same files; a refusal of the tool repeats, so a failed run
    # is made once more, and what the first printed is shown.
    if [ "$code" != 0 ]; then
      echo "Windows run of '$*' gave $code, made once more; it printed: $(tr '\n' ' ' <"$2/stderr")" >&2
      code=0
      "$emulator" "$windows_cli" "$@" >/dev/null 2>"$2/stderr" || code=$?
    fi
  fi
  echo "$1 $code" >>"$2/exit-codes"
  echo "$1 $code: $(tr '\n' ' ' <"$2/stderr")" >>"$2/errors"
  rm "$2/stderr"
}

compare_files() { # $1 what, $2 linux file, $3 windows file
  if ! cmp -s "$2" "$3"; then
    echo "DIFFERENT: $1" >&2
    failures=$((failures + 1))
  fi
}

# Exit codes side by side, each with what its tool printed as an error.
compare_exit_codes() { # $1 label, $2 linux project, $3 windows project
  if ! cmp -s "$2/exit-codes" "$3/exit-codes"; then
    echo "DIFFERENT: $1: exit codes (Linux, then Windows)" >&2
    paste -d '\n' "$2/errors" "$3/errors" >&2
    failures=$((failures + 1))
  fi
}

compare_project() { # $1 project folder, $2 label
  local linux=$work/linux/$2 win=$work/windows/$2 tool dir
  rm -rf "$linux" "$win"
  mkdir -p "$work/linux" "$work/windows"
  cp -r "$1" "$linux"
  cp -r "$1" "$win"
  for tool in linux windows; do
    if [ $tool = linux ]; then dir=$linux; else dir=$win; fi
    # Each command's exit code is compared too: a project the validation
    # refuses must be refused by both.
    run $tool compile "$dir"
    run $tool esi "$dir" "$dir/esi.xml"
    run $tool export-csv "$dir" s2m "$dir/s2m.csv"
    run $tool export-csv "$dir" m2s "$dir/m2s.csv"
    if [ -f "$1.s2m.csv" ]; then
      run $tool import-csv "$dir" s2m "$1.s2m.csv"
      cp "$dir/EtherCAT_Slave.xml" "$dir/imported.xml"
    fi
    run $tool place "$dir"
  done
  compare_exit_codes "$2" "$linux" "$win"
  local file
  for file in bin/bank1.bin bin/bank2.bin esi.xml s2m.csv m2s.csv EtherCAT_Slave.xml; do
    compare_files "$2: $file" "$linux/$file" "$win/$file"
  done
  [ -f "$1.s2m.csv" ] && compare_files "$2: imported EtherCAT_Slave.xml" "$linux/imported.xml" "$win/imported.xml"
  return 0
}

compared=0
check() { # $1 project folder, $2 label
  compare_project "$1" "$2"
  compared=$((compared + 1))
}

mkdir -p "$work/projects"
check "$example" Weighing_Scale
RANDOM=4410
make_project "$work/projects/Maximal" 16 16 256 1
check "$work/projects/Maximal" Maximal
for ((n = 1; n <= random_projects; n++)); do
  RANDOM=$n
  name="Random_$n"
  [ $((n % 5)) = 0 ] && name="Förderband_Ü$n"
  [ $((n % 7)) = 0 ] && name="装置_$n"
  make_project "$work/projects/$name" $((RANDOM % 17)) 0 $((RANDOM % 257)) 0
  check "$work/projects/$name" "$name"
done

echo "$compared projects compared by both tools, $failures differences"
[ "$failures" = 0 ]
