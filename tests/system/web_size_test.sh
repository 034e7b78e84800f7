#!/usr/bin/env bash
# The browser program's download (make web): the drill's kuku.wasm, which a child's first visit
# waits for, at most 140,000 bytes gzipped, and the grown-ups' program, loaded only when the
# grown-ups' room opens, at most 185,000 (each about a tenth above what it is); and each file a
# server sends compressed precompressed beside it, .gz and .br holding the file's own bytes.
set -euo pipefail
build=$1
web=$build/web
fail() { echo "FAIL: $*" >&2; exit 1; }

check_size() {
  local name=$1 limit=$2 gzipped
  [[ -f $web/$name ]] || fail "no $web/$name: run make web"
  gzipped=$(gzip -9 -n -c "$web/$name" | wc -c)
  echo "$name: $(stat -c %s "$web/$name") bytes, $gzipped gzipped (at most $limit)"
  ((gzipped <= limit)) || fail "$name is $gzipped bytes gzipped, more than $limit"
}
check_size kuku.wasm 140000
check_size kuku-grown-ups.wasm 185000

for name in kuku.js kuku.wasm kuku-grown-ups.js kuku-grown-ups.wasm index.html manifest.webmanifest \
  sw.js; do
  file=$web/$name
  [[ -f $file.gz && -f $file.br ]] || fail "$name has no $name.gz and $name.br beside it"
  cmp -s <(gzip -d -c "$file.gz") "$file" || fail "$name.gz is not $name"
  cmp -s <(brotli -d -c "$file.br") "$file" || fail "$name.br is not $name"
  [[ ! $file -nt $file.gz && ! $file -nt $file.br ]] || fail "$name is newer than its compressed files"
done

# The drill's program holds none of the grown-ups' code, which its size alone would not show:
# the functions the page calls for the report, the records and the class overview are the
# grown-ups' program's exports, not the drill's.
exported() { grep -qF "Module[\"_$2\"]=" "$web/$1"; }
for export in kuku_write_child_report kuku_write_record kuku_record_child kuku_import_record \
  kuku_write_class; do
  exported kuku-grown-ups.js $export || fail "kuku-grown-ups.js does not export $export"
  ! exported kuku.js $export || fail "kuku.js exports $export, which is the grown-ups' program's"
done
exported kuku.js kuku_check_child_name || fail "kuku.js does not export kuku_check_child_name"

echo "ok"
