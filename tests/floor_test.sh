#!/usr/bin/env bash
# The platform floor holds: outside platform/ and shell/window/, no source file is a system's
# own, includes a system header or names a raw call or _WIN32; platform/ includes nothing above it.
# Usage: floor_test.sh SOURCE-ROOT
set -uo pipefail
cd "$1" || exit 1
above=(shell/text shell/runner formats bank_check questionnaire advisor)
status=0
found() { echo "FAIL: $1:" >&2; echo "$2" >&2; status=1; }

own=$(find "${above[@]}" -name '*_posix*' -o -name '*_win*')
[ -z "$own" ] || found "a system's own file above the platform floor" "$own"
calls=$(grep -rnE '#include <(unistd|fcntl|windows)\.h>|#include <sys/|::(open|mkdir|link|readlink|rename)\(|_WIN32' \
  --include='*.cpp' --include='*.h' "${above[@]}")
[ -z "$calls" ] || found "a system header or call above the platform floor" "$calls"
up=$(grep -rnE '#include "(shell|formats|bank_check|questionnaire|advisor)/' platform)
[ -z "$up" ] || found "an include from the platform floor to a floor above it" "$up"
exit $status
