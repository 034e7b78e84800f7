#!/bin/bash
# The report of a made-up month of practice prints on one A4 page in chromium. Arguments: the
# build folder and the source folder.
set -u
exec "$2/tools/render-report" --check "$1"
