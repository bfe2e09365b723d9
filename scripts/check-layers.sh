#!/usr/bin/env bash
# Includes run one way: platform <- store <- services <- app <- game <- art, with the program's
# entry above them all. A source may include its own layer and the layers below it; entry/,
# tests/ and bench/ may include everything. Prints every include that runs upward and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

layers="platform store services app game art entry"
folders=()
for layer in $layers; do
  [[ -d "$layer" ]] && folders+=("$layer")
done

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "${folders[@]}" |
  awk -v layers="$layers" '
    BEGIN {
      n = split(layers, names, " ")
      for (i = 1; i <= n; i++) rank[names[i]] = i
      # Nothing in the game may reach the tests or the benchmarks.
      rank["tests"] = n + 1
      rank["bench"] = n + 1
      bad = 0
    }
    {
      file = $0
      sub(/:.*/, "", file)
      from = file
      sub(/\/.*/, "", from)
      target = $0
      sub(/^[^"]*"/, "", target)
      sub(/\/.*/, "", target)
      if ((target in rank) && rank[target] > rank[from]) {
        print $0 "  (" from " includes " target ")"
        bad = 1
      }
    }
    END {
      if (bad) {
        print "check-layers: includes run against the layers (platform <- store <- services <- app <- game <- art <- entry)"
        exit 1
      }
      print "check-layers: every include runs down the layers"
    }'
