#!/usr/bin/env bash
# The browser program's download (make web): kuku.wasm at most 250 KB gzipped, and each file
# a server sends compressed precompressed beside it, .gz and .br holding the file's own bytes.
set -euo pipefail
build=$1
web=$build/web
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -f $web/kuku.wasm ]] || fail "no $web/kuku.wasm: run make web"

limit=$((250 * 1024))
gzipped=$(gzip -9 -n -c "$web/kuku.wasm" | wc -c)
echo "kuku.wasm: $(stat -c %s "$web/kuku.wasm") bytes, $gzipped gzipped (at most $limit)"
((gzipped <= limit)) || fail "kuku.wasm is $gzipped bytes gzipped, more than $limit"

for name in kuku.js kuku.wasm index.html manifest.webmanifest sw.js; do
  file=$web/$name
  [[ -f $file.gz && -f $file.br ]] || fail "$name has no $name.gz and $name.br beside it"
  cmp -s <(gzip -d -c "$file.gz") "$file" || fail "$name.gz is not $name"
  cmp -s <(brotli -d -c "$file.br") "$file" || fail "$name.br is not $name"
  [[ ! $file -nt $file.gz && ! $file -nt $file.br ]] || fail "$name is newer than its compressed files"
done
echo "ok"
