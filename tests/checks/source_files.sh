#!/usr/bin/env bash
# Checks every source file of the tree:
#   source_files.sh format ROOT      every C/C++ file is as clang-format-14 writes it
#   source_files.sh shellcheck ROOT  every shell script passes shellcheck
# The files are those git knows (tracked, or new and not ignored); outside a
# git checkout, every file but the build trees.
set -euo pipefail
what=$1 root=$2
cd "$root"

list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . \( -path ./build -o -path ./.git -o -path './obj-*' \) -prune -o -type f -print0 |
      sed -z 's|^\./||'
  fi
}

need() {
  command -v "$1" >/dev/null || { echo "$1 is not installed (tools/install-dependencies --for-tests installs it)"; exit 1; }
}

files=()
case $what in
  format)
    need clang-format-14
    while IFS= read -r -d '' f; do
      [[ -f $f ]] || continue  # deleted but not yet committed
      case $f in *.c | *.cc | *.cpp | *.cxx | *.h | *.hh | *.hpp) files+=("$f") ;; esac
    done < <(list_files)
    ((${#files[@]} > 0)) || { echo "no C/C++ files found under $root"; exit 1; }
    clang-format-14 --dry-run --Werror "${files[@]}"
    ;;
  shellcheck)
    need shellcheck
    while IFS= read -r -d '' f; do
      [[ -f $f ]] || continue
      # Scripts by name, and by the first line of files without an extension.
      case ${f##*/} in
        *.sh | *.bash) files+=("$f") ;;
        *.*) ;;
        *) if head -n 1 "$f" | grep -qE '^#!.*[/ ](ba|da)?sh( |$)'; then files+=("$f"); fi ;;
      esac
    done < <(list_files)
    ((${#files[@]} > 0)) || { echo "no shell scripts found under $root"; exit 1; }
    # .shellcheckrc at the root says how sourced files are found.
    shellcheck "${files[@]}"
    ;;
  *)
    echo "usage: $0 format|shellcheck ROOT" >&2
    exit 2
    ;;
esac
echo "${#files[@]} files checked"
