#!/usr/bin/env bash
# Checks the link graph of the project's targets (cmake --graphviz): no cycle anywhere, and the layers
# point one way: platform < frame < forms < the other subsystems < the module's entry < the module.
#   bash scripts/check-deps.sh [build-dir]    (configures the build dir when it is not yet)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${BUILD_DIR:-build}}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake -S . -B "$BUILD_DIR" --graphviz="$tmp/deps.dot" >/dev/null

# Edge lines end in a comment: "node0" -> "node1" ... // compragado -> Qt6::moc
sed -n 's|.*" -> ".*// \(.*\) -> \(.*\)$|\1 \2|p' "$tmp/deps.dot" | sort -u >"$tmp/edges"
[ -s "$tmp/edges" ] || { echo "check-deps: no edges in the graph" >&2; exit 1; }

status=0
if ! tsort "$tmp/edges" >/dev/null 2>"$tmp/loop"; then
  echo "check-deps: the target graph has a cycle:" >&2
  cat "$tmp/loop" >&2
  status=1
fi

declare -A deps
while read -r from to; do deps[$from]+=" $to"; done <"$tmp/edges"
# Every target `from` reaches through its links.
reach() {
  local -A seen=()
  local queue=($1) t d
  while [ ${#queue[@]} -gt 0 ]; do
    t=${queue[0]}; queue=("${queue[@]:1}")
    for d in ${deps[$t]:-}; do
      [ -n "${seen[$d]:-}" ] && continue
      seen[$d]=1; queue+=("$d")
    done
  done
  echo "${!seen[@]}"
}

subsystems="frame forms forms_bases purchase_orders"
entry="module_entry compragado"
# target | targets it must not reach
rules=(
  "platform|$subsystems $entry"
  "frame|forms forms_bases purchase_orders $entry"
  "forms|forms_bases purchase_orders $entry"
  "forms_bases|purchase_orders $entry"
  "purchase_orders|$entry"
)
for rule in "${rules[@]}"; do
  from=${rule%%|*}
  reached=" $(reach "$from") "
  for banned in ${rule#*|}; do
    if [[ $reached == *" $banned "* ]]; then
      echo "check-deps: $from depends on $banned" >&2
      status=1
    fi
  done
done

echo "Links between the module's targets:"
grep -E "^(platform|${subsystems// /|}|${entry// /|}) (platform|${subsystems// /|}|${entry// /|})$" "$tmp/edges" |
  sed 's/ / -> /;s/^/  /'
[ $status -eq 0 ] && echo "check-deps: no cycle; the layers point one way"
exit $status
