#!/usr/bin/env bash
# Every C++ file of the tree follows .clang-format; the output names each file and line that does not.
# Fix with: clang-format -i FILE
set -u
root=$1
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format_check: clang-format is not installed (scripts/setup installs it)" >&2
  exit 1
fi
cd "$root" || exit 1
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' 2>/dev/null ||
                     find engine game app tools tests bench -name '*.h' -o -name '*.cpp')
[ ${#files[@]} -gt 0 ] || { echo "format_check: no sources found under $root" >&2; exit 1; }
clang-format --dry-run --Werror "${files[@]}"
