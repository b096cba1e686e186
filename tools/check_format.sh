#!/usr/bin/env bash
# Checks that every C++ file the repository tracks is laid out as .clang-format
# says (clang-format from Debian), and that no line of code runs past the column
# limit. Prints what is off and fails; formats nothing. To mend:
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

limit=100
mapfile -t files < <(git ls-files '*.cpp' '*.h')
status=0
clang-format --dry-run --Werror "${files[@]}" || status=1
# clang-format leaves a few lines long (a long string or include it will not
# break): each is reported here.
long="$(python3 - "$limit" "${files[@]}" <<'PY'
import sys
limit = int(sys.argv[1])
for name in sys.argv[2:]:
    with open(name, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if len(line.rstrip("\n")) > limit:
                print(f"{name}:{number}: {len(line.rstrip())} columns")
PY
)"
if [ -n "$long" ]; then
  echo "Lines past $limit columns:" >&2
  echo "$long" >&2
  status=1
fi
((status == 0)) && echo "Formatting: ${#files[@]} files as .clang-format lays them out."
exit "$status"
