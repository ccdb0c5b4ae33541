#!/usr/bin/env bash
# Draws the splash window's bitmaps with ImageMagick and writes them beside this script. The
# bitmaps are checked in; run this again only to change them.
#   server/app/dialogs/res/make-splash.sh
# splash.bmp (bitmap 112) is what the splash window shows, unscaled; mark.bmp (bitmap 187) is
# the small product mark loaded with it.
set -eu
cd "$(dirname "$0")"
im=/usr/bin/convert   # the real ImageMagick, not a viewer's stand-in earlier on the PATH
w=420 h=260

# A price line over a faint grid, rising to the right.
chart="stroke #2E5C8A stroke-width 1"
for x in 30 90 150 210 270 330 390; do chart="$chart line $x,150 $x,238"; done
for y in 150 180 210 238; do chart="$chart line 30,$y 390,$y"; done
points=(30,226 70,214 105,220 140,198 175,204 210,184 245,190 280,166 315,172 350,156 390,148)
line="stroke #5FD38D stroke-width 3"
for ((i = 1; i < ${#points[@]}; i++)); do line="$line line ${points[i - 1]} ${points[i]}"; done
dots="fill #FFFFFF stroke none circle 390,148 394,148 circle 280,166 283,166"

"$im" -size ${w}x${h} gradient:'#0F2540-#1C4A78' \
    -draw "$chart" -draw "$line" -draw "$dots" \
    -fill '#F4F8FC' -font DejaVu-Sans-Bold -pointsize 34 -annotate +30+62 'Quoriant RT' \
    -fill '#9CC8F0' -font DejaVu-Sans -pointsize 17 -annotate +32+92 '3.2 for IB' \
    -fill '#7FA6CC' -font DejaVu-Sans -pointsize 11 -annotate +32+120 'Real-time quote server for charting programs' \
    -fill '#7FA6CC' -pointsize 10 -gravity southeast -annotate +12+8 'Kestrane Software' \
    -stroke '#5FD38D' -strokewidth 1 -fill none -gravity northwest -draw "rectangle 0,0 $((w - 1)),$((h - 1))" \
    -type TrueColor "BMP3:splash.bmp"

"$im" -size 32x32 xc:'#0F2540' \
    -draw "stroke #5FD38D stroke-width 3 line 3,26 11,18 line 11,18 17,22 line 17,22 29,6" \
    -type TrueColor "BMP3:mark.bmp"
