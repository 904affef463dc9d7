#!/bin/sh
# Compares two folders of face grabs (qx9facebench --grabs=FOLDER) region by
# region: the keyboard, the top band above the annunciators, and the whole.
# Prints, per grab, the pixels that differ by more than the fuzz (default
# 12 %, above what anti-aliasing gives) and the count of pixels compared.
# Needs ImageMagick.   Usage: compare_grabs.sh BEFORE AFTER [FUZZ]
set -eu
before=$1 after=$2 fuzz=${3:-12%}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
differ() {  # file geometry
    convert "$before/$1" -crop "$2" +repage "$tmp/a.png"
    convert "$after/$1" -crop "$2" +repage "$tmp/b.png"
    compare -metric AE -fuzz "$fuzz" "$tmp/a.png" "$tmp/b.png" null: 2>&1 || true
}
for path in "$before"/*.png; do
    f=$(basename "$path")
    scale=${f%%-*}
    w=$(identify -format %w "$path")
    h=$(identify -format %h "$path")
    top=$(awk "BEGIN { print int($scale * 440) }")
    labels=$(awk "BEGIN { print int($scale * 290) }")
    echo "$f keyboard $(differ "$f" "${w}x$((h - top))+0+$top")/$((w * (h - top)))" \
         "band $(differ "$f" "${w}x$labels+0+0")/$((w * labels))" \
         "whole $(differ "$f" "${w}x$h+0+0")/$((w * h))"
done
