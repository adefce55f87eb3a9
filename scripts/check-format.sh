#!/usr/bin/env bash
# Checks the C++ files changed since the previous commit (the last commit and any uncommitted change)
# against the root .clang-format; BASE=<revision> compares with another one. Without a previous
# commit (a fresh or shallow clone), or outside git, every file is checked.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern=('*.cpp' '*.h')
if git rev-parse -q --verify "${BASE:-HEAD~1}^{commit}" >/dev/null 2>&1; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "${BASE:-HEAD~1}" -- "${pattern[@]}")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- "${pattern[@]}")
else
  mapfile -t files < <(find src tests bench -name '*.cpp' -o -name '*.h')
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no C++ file changed"
  exit 0
fi
if clang-format --dry-run --Werror "${files[@]}"; then
  echo "check-format: ${#files[@]} file(s) formatted"
else
  echo "check-format: run clang-format -i on the files above" >&2
  exit 1
fi
