#!/usr/bin/env bash
# Draws the tool bar, outlook bar and icon images of zorv.exe with ImageMagick and writes them
# beside this script. The images are checked in; run this again only to change them.
#   server/app/res/make-images.sh
# Tool bar bitmaps are 16x15 buttons on light grey (0xC0C0C0), which the tool bar maps to the
# button face colour; the outlook bar's are 42x32 on mid grey (0x808080), its mask colour.
set -eu
cd "$(dirname "$0")"
im=/usr/bin/convert   # the real ImageMagick, not a viewer's stand-in earlier on the PATH
face='#C0C0C0'

# One 16x15 button: glyph NAME drawn in COLOUR.
button() {  # out, glyph, colour
    local out=$1 glyph=$2 c=$3 draw
    case $glyph in
    new)    draw="fill white stroke black polygon 3,1 10,1 13,4 13,14 3,14 stroke black line 10,1 10,4 line 10,4 13,4" ;;
    open)   draw="fill #E8C040 stroke black polygon 1,4 6,4 7,5 14,5 14,13 1,13 fill #F8E080 polygon 3,8 15,8 13,13 1,13" ;;
    save)   draw="fill #2050A0 stroke black rectangle 1,1 14,14 fill white stroke none rectangle 4,2 11,7 fill #C0C0C0 rectangle 5,10 10,14" ;;
    add)    draw="fill white stroke black rectangle 1,2 10,13 fill $c stroke none rectangle 9,5 11,14 rectangle 6,8 14,10" ;;
    edit)   draw="fill white stroke black rectangle 1,2 10,13 stroke $c stroke-width 2 line 5,12 13,3 stroke black stroke-width 1 line 4,13 5,12" ;;
    copy)   draw="fill white stroke black rectangle 1,1 9,10 fill white stroke $c rectangle 5,4 13,13" ;;
    delete) draw="fill white stroke black rectangle 1,2 10,13 stroke #D00000 stroke-width 2 line 6,6 14,14 line 14,6 6,14" ;;
    start)  draw="fill #00A000 stroke #005000 polygon 4,2 13,7 4,12" ;;
    stop)   draw="fill #D00000 stroke #700000 rectangle 3,3 12,12" ;;
    help)   draw="fill #2050C0 stroke none circle 7,7 7,0 fill white text 4,12 '?'" ;;
    esac
    "$im" -size 16x15 "xc:$face" -font DejaVu-Sans-Bold -pointsize 12 -draw "$draw" "$out"
}

# A tool bar bitmap: the buttons side by side, as a 24-bit BMP that windres takes.
toolbar() {  # out.bmp, colour, glyphs...
    local out=$1 c=$2 parts=() g i=0; shift 2
    for g in "$@"; do
        button "tmp-$i.png" "$g" "$c"
        parts+=("tmp-$i.png"); i=$((i + 1))
    done
    "$im" "${parts[@]}" +append -type TrueColor "BMP3:$out"
    rm -f "${parts[@]}"
}

toolbar mainframe.bmp black new open save
toolbar symbols.bmp '#008000' add edit copy delete
toolbar composite.bmp '#8000A0' add edit copy delete
toolbar templates.bmp '#C06000' add edit copy delete
toolbar collection.bmp black start stop help

# Outlook bar: 8 images of 42x32. 0 symbol set, 4 start, 5 stop, 7 templates; the others are
# spare grid pictures.
outbar() {  # out, draw
    "$im" -size 42x32 'xc:#808080' -draw "$1" "$2"
}
grid="fill white stroke black rectangle 7,3 34,28 line 7,10 34,10 line 7,16 34,16 line 7,22 34,22 line 16,3 16,28"
outbar "$grid fill #2060C0 stroke none rectangle 8,4 33,9" ob0.png
outbar "$grid fill #8000A0 stroke none rectangle 8,4 33,9" ob1.png
outbar "$grid fill #008000 stroke none rectangle 8,4 33,9" ob2.png
outbar "$grid fill #C06000 stroke none rectangle 8,4 33,9" ob3.png
outbar "fill #00B000 stroke #004000 stroke-width 2 polygon 12,4 32,16 12,28" ob4.png
outbar "fill #E00000 stroke #600000 stroke-width 2 rectangle 11,6 31,26" ob5.png
outbar "$grid" ob6.png
outbar "fill #C09060 stroke black rectangle 9,4 32,29 fill white rectangle 12,8 29,27 fill #606060 stroke none rectangle 16,2 25,6 stroke #C06000 line 14,13 27,13 line 14,18 27,18 line 14,23 24,23" ob7.png
"$im" ob0.png ob1.png ob2.png ob3.png ob4.png ob5.png ob6.png ob7.png +append -type TrueColor BMP3:outbar.bmp
rm -f ob?.png

# Icons: the program's (a chart line on a blue tile) and the tray's connected (green) and
# disconnected (red) marks, each at 32 and 16 pixels.
icon() {  # out.ico, tile colour, mark colour
    "$im" -size 32x32 xc:none -draw "fill $2 stroke black roundrectangle 1,1 30,30 5,5 stroke white stroke-width 3 line 5,24 12,14 line 12,14 18,19 line 18,19 26,7 fill $3 stroke black stroke-width 1 circle 25,25 25,20" \
        -define icon:auto-resize=32,16 "$1"
}
icon zorv.ico '#2050A0' '#FFFFFF'
icon connected.ico '#2050A0' '#00D000'
icon disconnected.ico '#2050A0' '#E00000'
