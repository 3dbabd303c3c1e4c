#!/usr/bin/env bash
# Checks that the C++ lines a change adds or alters follow .clang-format.
# The change is BASE..HEAD (default: the last commit, so a merge commit
# covers its whole branch); lines the change leaves alone are not checked.
# Prints the reformatting that is wanted and exits 1 when there is any.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
base="${1:-HEAD~1}"

formatter=""
for candidate in clang-format-diff clang-format-diff-14 clang-format-diff-15 clang-format-diff-16; do
    if command -v "$candidate" >/dev/null; then
        formatter="$candidate"
        break
    fi
done
if [[ -z "$formatter" ]]; then
    echo "check-format: clang-format-diff not found (Debian package clang-format)" >&2
    exit 2
fi
if ! git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
    echo "check-format: no commit $base to compare with; nothing checked"
    exit 0
fi

wanted="$(git diff -U0 --no-color "$base" HEAD -- '*.cpp' '*.h' ':!tests/fuzz/corpus' | "$formatter" -p1)"
if [[ -n "$wanted" ]]; then
    echo "check-format: these changed lines do not follow .clang-format:"
    echo "$wanted"
    exit 1
fi
echo "check-format: the changed lines follow .clang-format"
