# shellcheck shell=bash
# Screenshots and what they show: colours counted over rectangles of the
# screen, in screen coordinates. Screenshots are kept as test artefacts.

# screenshot NAME: saves the whole screen as ARTEFACTS/NAME.png, prints the path.
screenshot() {
  local file="$ARTEFACTS/$1.png"
  import -window root "$file"
  printf '%s\n' "$file"
}

# pixels FILE X Y W H: one line "x y #RRGGBB" per pixel, row by row.
pixels() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- | awk -v ox="$2" -v oy="$3" '
    /^#/ { next }
    {
      split($1, at, /[,:]/)
      for (i = 2; i <= NF; i++) if ($i ~ /^#/) { colour = substr($i, 1, 7); break }
      print at[1] + ox, at[2] + oy, toupper(colour)
    }'
}

# colour_counts FILE X Y W H: "count #RRGGBB" lines, most frequent first.
colour_counts() {
  pixels "$@" | awk '{ n[$3]++ } END { for (c in n) print n[c], c }' | sort -rn
}

# count_colour FILE X Y W H #RRGGBB
count_colour() {
  colour_counts "$1" "$2" "$3" "$4" "$5" | awk -v c="$6" '$2 == c { print $1; found = 1 } END { if (!found) print 0 }'
}

# dominant_colour FILE X Y W H
dominant_colour() {
  colour_counts "$@" | awk 'NR == 1 { print $2 }'
}

# longest_row_run FILE X Y W H #RRGGBB: the longest horizontal line of that colour.
longest_row_run() {
  pixels "$1" "$2" "$3" "$4" "$5" | awk -v c="$6" '
    $2 != row { row = $2; run = 0 }
    { run = ($3 == c) ? run + 1 : 0; if (run > best) best = run }
    END { print best + 0 }'
}

# column_runs FILE X Y H #RRGGBB: "top length" of each vertical run of that
# colour in one column.
column_runs() {
  pixels "$1" "$2" "$3" 1 "$4" | awk -v c="$5" '
    $3 == c { if (!run) top = $2; run++; next }
    run { print top, run; run = 0 }
    END { if (run) print top, run }'
}

# count_where FILE X Y W H CONDITION: pixels whose r, g, b (0 to 255) meet
# an awk CONDITION such as 'r > 200 && g < 60 && b < 60'.
count_where() {
  colour_counts "$1" "$2" "$3" "$4" "$5" | awk '
    function byte(hex,   digits) {
      digits = "0123456789ABCDEF"
      return (index(digits, substr(hex, 1, 1)) - 1) * 16 + index(digits, substr(hex, 2, 1)) - 1
    }
    { r = byte(substr($2, 2, 2)); g = byte(substr($2, 4, 2)); b = byte(substr($2, 6, 2))
      if ('"$6"') n += $1 }
    END { print n + 0 }'
}
