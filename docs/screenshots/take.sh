#!/usr/bin/env bash
# Takes the README's pictures from the real configurator, driven through its
# main window as a user does (../../../shared/tools/drive by default; set DRIVE
# to the drive tool elsewhere). Each script in drive/ starts the program afresh
# in a private copy of build/bin, in English, Italiano and Deutsch, and the
# window it shows is cut out of the screen as NAME.png, NAME-italiano.png and
# NAME-deutsch.png here.
#   docs/screenshots/take.sh [SCRIPT...]      (default: every script in drive/)
# In a script, {N} stands for text N of the language (a window's caption), so
# "wait {1000}" waits for the variable editor in any language. The update
# dialog is only ever given 127.0.0.1; no picture runs the version check.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
drive=${DRIVE:-$root/../shared/tools/drive}
bin=$root/build/bin
[ -x "$bin/cfq4410" ] || { echo "take.sh: build first (scripts/build.sh build)" >&2; exit 2; }
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=("$here"/drive/*.txt)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The caption of text N in a language: its line in the language's file.
text_of() {
  sed -n "s/^STR$2 = //p" "$bin/LANGUAGE/$1.lng" | tail -n 1 | sed 's/\r$//; s/^\xc2\xb6//; s/\xc2\xb6.*//'
}

for language in English Italiano Deutsch; do
  suffix=""
  [ "$language" = English ] || suffix="-$(echo "$language" | tr 'A-Z' 'a-z')"
  for script in "${scripts[@]}"; do
    name=$(basename "$script" .txt)
    program=$work/$language-$name
    rm -rf "$program" && mkdir -p "$program"
    cp -r "$bin/cfq4410" "$bin/Ethernet_Update" "$bin/LANGUAGE" "$bin/PROJECTS" "$program/"
    printf '<Conf_Settings><lastlang><language>%s</language></lastlang></Conf_Settings>' "$language" \
      >"$program/Mavrel.xml"
    steps=$program/steps.txt
    cp "$script" "$steps"
    for index in $(grep -o '{[0-9]*}' "$script" | tr -d '{}' | sort -u); do
      # A window's title is found by a regular expression: its special
      # characters match themselves as any character.
      caption=$(text_of "$language" "$index" | sed 's/[][()*+?^$|\\/.]/./g')
      sed -i "s/{$index}/$caption/g" "$steps"
    done
    title=$(sed -n 's/^# window: //p' "$script")
    for index in $(echo "$title" | grep -o '{[0-9]*}' | tr -d '{}'); do
      title=${title//\{$index\}/$(text_of "$language" "$index")}
    done
    echo "== $language: $name"
    "$drive" "$program/out" "$steps" -- "$program/cfq4410" | tee "$program/drive.log"
    # The window shown last with the title of the script's picture; with
    # "# window: A + B", the area of both (a message box over its dialog).
    geometry=$(
      while IFS= read -r one; do
        grep -F -- "$one" "$program/drive.log" | grep ' at ' | tail -n 1 | sed 's/.* at \([0-9]*\),\([0-9]*\) \([0-9]*\)x\([0-9]*\)$/\1 \2 \3 \4/'
      done < <(echo "$title" | sed 's/ + /\n/g') |
        awk 'NR == 1 { l = $1; t = $2; r = $1 + $3; b = $2 + $4 }
             { if ($1 < l) l = $1; if ($2 < t) t = $2; if ($1 + $3 > r) r = $1 + $3; if ($2 + $4 > b) b = $2 + $4 }
             END { printf "%dx%d+%d+%d", r - l, b - t, l, t }'
    )
    convert "$program/out/$name.png" -crop "$geometry" +repage "$here/$name$suffix.png"
    echo "   $here/$name$suffix.png ($geometry)"
  done
done
