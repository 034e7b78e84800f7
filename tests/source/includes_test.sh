#!/bin/bash
# The layers stay layers: no folder of src/ includes a folder that includes it back (through
# any others), and within a folder no two modules (a module: NAME.h with NAME.cpp) include
# each other, directly or round a circle. Prints each knot it finds.
# Arguments: the build folder (unused) and the source folder.
set -u
cd "$2/src" || exit 2
# One line per include of a file of src/: "from-folder from-module to-folder to-module".
find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | while read -r file; do
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" |
    while read -r included; do
      [ -f "$included" ] || continue
      echo "$(dirname "$file") ${file%.*} $(dirname "$included") ${included%.*}"
    done
done | awk '
  # Reaching: reach[a, b] when a leads to b; the closure of the edges, node by node.
  function close_over(nodes, n, reach,    i, j, k) {
    for (k = 1; k <= n; k++)
      for (i = 1; i <= n; i++)
        if ((nodes[i], nodes[k]) in reach)
          for (j = 1; j <= n; j++)
            if ((nodes[k], nodes[j]) in reach) reach[nodes[i], nodes[j]] = 1
  }
  function add(list, count, seen, name) {
    if (!(name in seen)) { seen[name] = 1; list[++count[0]] = name }
  }
  {
    if ($1 != $3) { folder_reach[$1, $3] = 1; via[$1, $3] = $2 " -> " $4 }
    else if ($2 != $4) { module_reach[$2, $4] = 1; mvia[$2, $4] = $2 " -> " $4 }
    add(folders, fcount, fseen, $1); add(folders, fcount, fseen, $3)
    add(modules, mcount, mseen, $2); add(modules, mcount, mseen, $4)
    folder_of[$2] = $1; folder_of[$4] = $3
  }
  END {
    close_over(folders, fcount[0], folder_reach)
    close_over(modules, mcount[0], module_reach)
    knots = 0
    for (i = 1; i <= fcount[0]; i++)
      for (j = i + 1; j <= fcount[0]; j++)
        if ((folders[i], folders[j]) in folder_reach && (folders[j], folders[i]) in folder_reach) {
          printf "src/%s and src/%s include each other\n", folders[i], folders[j]; knots++
          if ((folders[i], folders[j]) in via) printf "  %s\n", via[folders[i], folders[j]]
          if ((folders[j], folders[i]) in via) printf "  %s\n", via[folders[j], folders[i]]
        }
    for (i = 1; i <= mcount[0]; i++)
      for (j = i + 1; j <= mcount[0]; j++)
        if (folder_of[modules[i]] == folder_of[modules[j]] &&
            (modules[i], modules[j]) in module_reach && (modules[j], modules[i]) in module_reach) {
          printf "src/%s and src/%s include each other\n", modules[i], modules[j]; knots++
        }
    if (fcount[0] < 5) { print "too few folders read: is this the source tree?"; exit 1 }
    exit knots > 0
  }'
