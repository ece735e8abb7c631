#!/usr/bin/env bash
# The layer's own parts (src/vcl/private) serve its classes and never
# include them: an include from there may name another private header or
# one of the plain value headers at the bottom of the layer, which in turn
# include nothing of the layer but one another.
#   layer_includes.sh ROOT
set -euo pipefail
root=$1
layer=$root/src/vcl
value_headers=(vcl/types.h vcl/colors.h vcl/fonts.h)

is_value_header() {
  local h
  for h in "${value_headers[@]}"; do [[ $1 == "$h" ]] && return 0; done
  return 1
}

# Every include of the layer's headers in the given files, as "file:line:header".
layer_includes() {
  grep -HnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]vcl/[^">]+[">]' "$@" |
    sed -E 's|^([^:]+:[0-9]+):.*["<](vcl/[^">]+)[">]$|\1:\2|' || true
}

[[ -d $layer/private/vcl ]] || { echo "no layer at $layer"; exit 1; }
for h in "${value_headers[@]}"; do
  [[ -f $layer/$h ]] || { echo "value header $h is missing"; exit 1; }
done

wrong=()
private_files=()
while IFS= read -r -d '' f; do private_files+=("$f"); done \
  < <(find "$layer/private" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
((${#private_files[@]} > 0)) || { echo "no sources under $layer/private"; exit 1; }

while IFS= read -r hit; do
  [[ -n $hit ]] || continue
  header=${hit##*:}
  case $header in vcl/detail/* | vcl/desktop/*) continue ;; esac
  is_value_header "$header" || wrong+=("${hit#"$root"/}  (a class the private part serves)")
done < <(layer_includes "${private_files[@]}")

for h in "${value_headers[@]}"; do
  while IFS= read -r hit; do
    [[ -n $hit ]] || continue
    header=${hit##*:}
    is_value_header "$header" || wrong+=("${hit#"$root"/}  (a value header must stay at the bottom)")
  done < <(layer_includes "$layer/$h")
done

if ((${#wrong[@]} > 0)); then
  echo "includes that run up the layer:"
  printf '  %s\n' "${wrong[@]}"
  exit 1
fi
echo "${#private_files[@]} private files and ${#value_headers[@]} value headers checked"
