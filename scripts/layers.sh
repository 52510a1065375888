#!/usr/bin/env bash
# Prints which source folder includes which (with the number of #include lines) and fails
# when a folder includes one of a higher layer or a folder beside it. The layers, lowest
# first, are those of docs/architecture.md; tests/ and bench/ stand above them all.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(text db ui "ui/headless ui/gtk" core query list pages controls resources app tools)
declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do
    rank[$folder]=$i
  done
done

# The folder of a path: the longest layer folder it lies in.
folder_of() {
  case "$1" in
    ui/headless/*) echo ui/headless ;;
    ui/gtk/*) echo ui/gtk ;;
    *) echo "${1%%/*}" ;;
  esac
}

declare -A edges
for src in $(git ls-files '*.h' '*.cpp'); do
  from=$(folder_of "$src")
  [[ -n "${rank[$from]+x}" ]] || continue
  while read -r included; do
    to=$(folder_of "$included")
    [[ -n "${rank[$to]+x}" ]] || continue
    edges["$from -> $to"]=$((${edges["$from -> $to"]:-0} + 1))
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$src")
done

status=0
for edge in $(printf '%s\n' "${!edges[@]}" | tr ' ' '~' | sort); do
  edge=${edge//\~/ }
  from=${edge%% -> *}
  to=${edge##* -> }
  mark=""
  if [[ "$from" != "$to" && ${rank[$to]} -ge ${rank[$from]} ]]; then
    mark="  <- not a lower layer"
    status=1
  fi
  printf '%-12s -> %-12s %4d%s\n' "$from" "$to" "${edges[$edge]}" "$mark"
done
if [[ $status -ne 0 ]]; then
  echo "layers.sh: a folder includes one that is not below it" >&2
fi
exit $status
