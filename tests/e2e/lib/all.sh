# shellcheck shell=bash
# Everything a scenario uses, in the order the parts build on each other.
E2E_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/report.sh
source "$E2E_LIB/report.sh"
# shellcheck source=lib/session.sh
source "$E2E_LIB/session.sh"
# shellcheck source=lib/windows.sh
source "$E2E_LIB/windows.sh"
# shellcheck source=lib/input.sh
source "$E2E_LIB/input.sh"
# shellcheck source=lib/screen.sh
source "$E2E_LIB/screen.sh"
# shellcheck source=lib/accessibility.sh
source "$E2E_LIB/accessibility.sh"
# shellcheck source=lib/error_box.sh
source "$E2E_LIB/error_box.sh"
# shellcheck source=lib/forms.sh
source "$E2E_LIB/forms.sh"
# shellcheck source=lib/speech.sh
source "$E2E_LIB/speech.sh"
