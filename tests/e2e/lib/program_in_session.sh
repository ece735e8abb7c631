# shellcheck shell=bash
# The start most scenarios share, for a script run as SCRIPT PROGRAM
# ARTEFACT_DIR and sourced first thing (it reads the script's arguments):
# every library, a session whose logs and screenshots go to ARTEFACT_DIR,
# and PROGRAM started in it.
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"

program=$1
start_session "$2"
start_program "$program"
