#!/usr/bin/env bash
# Checks the link graph of the project's targets (cmake --graphviz): no cycle anywhere, and the layers
# point one way: the platform's inner layers, in their order < platform < frame < forms < the other
# subsystems, in their order < the module's entry < the module.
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

# The layers from the bottom up, as src/module/CMakeLists.txt writes them: each may link only those
# before it, so a new subsystem is checked from its first line.
read -r -a layers <"$BUILD_DIR/module-layers.txt"
for ((i = 0; i < ${#layers[@]}; i++)); do
  reached=" $(reach "${layers[i]}") "
  for ((j = i + 1; j < ${#layers[@]}; j++)); do
    if [[ $reached == *" ${layers[j]} "* ]]; then
      echo "check-deps: ${layers[i]} depends on ${layers[j]}, a layer above it" >&2
      status=1
    fi
  done
done

echo "Links between the module's targets:"
names=$(IFS='|'; echo "${layers[*]}")
grep -E "^($names) ($names)$" "$tmp/edges" |
  sed 's/ / -> /;s/^/  /'
[ $status -eq 0 ] && echo "check-deps: no cycle; the layers point one way"
exit $status
