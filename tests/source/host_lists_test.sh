#!/bin/bash
# Each host's list of what it implements heads its main.cpp, one line a duty, and names the
# duties of the host contract in the order docs/developing.md's table gives them: no host
# leaves one out or keeps a list elsewhere. Arguments: the build folder (unused) and the
# source folder.
set -u
cd "$2" || exit 2
duties=$(awk '/^\| duty \| through \|/ { inside = 1; next }
              inside && /^\| --- / { next }
              inside && /^\|/ { split($0, cells, "|"); gsub(/^ +| +$/, "", cells[2]); print cells[2]; next }
              inside { exit }' docs/developing.md)
[ "$(echo "$duties" | wc -l)" -ge 8 ] || { echo "docs/developing.md: no table of duties"; exit 1; }
failed=0
for main in src/hosts/*/main.cpp; do
  # The checklist: "//   duty   how", a duty's name ending at two spaces; lines that go on
  # with a duty are indented further.
  listed=$(sed -n 's|^//   \([a-z][a-z ]*[a-z]\)  .*|\1|p' "$main")
  if [ "$listed" != "$duties" ]; then
    echo "$main lists other duties than docs/developing.md (< the table, > $main):"
    diff <(echo "$duties") <(echo "$listed")
    failed=1
  fi
done
exit $failed
