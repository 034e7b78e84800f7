#!/bin/bash
# The scripts in docs/scripts against their expected outputs in docs/scripts/expected: any
# change to a screen's text or a tone shows here as a diff. After a change meant to alter
# them, `tools/render-docs --expect BUILD` writes the new expected outputs to be reviewed.
# Arguments: the build folder and the source folder.
exec "$2/tools/render-docs" --check "$1"
