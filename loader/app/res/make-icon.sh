#!/usr/bin/env bash
# Draws fnk.exe's icon (a downward history arrow over bars on a teal tile, 32 and 16 pixels)
# with ImageMagick beside this script. The icon is checked in; run this again only to change it.
set -eu
cd "$(dirname "$0")"
/usr/bin/convert -size 32x32 xc:none -draw "fill #107070 stroke black roundrectangle 1,1 30,30 5,5 fill #F0F0F0 stroke none rectangle 6,18 9,26 rectangle 12,13 15,26 rectangle 18,16 21,26 rectangle 24,9 27,26 stroke #FFD040 stroke-width 3 line 5,7 20,7 fill #FFD040 stroke none polygon 4,7 9,3 9,11" \
    -define icon:auto-resize=32,16 fnk.ico
