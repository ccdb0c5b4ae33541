#!/usr/bin/env bash
# Draws the icons of the composite editor's buttons with ImageMagick and writes them beside
# this script. The icons are checked in; run this again only to change them.
set -eu
cd "$(dirname "$0")"
im=/usr/bin/convert   # the real ImageMagick, not a viewer's stand-in earlier on the PATH

icon() {  # out.ico, drawing on a 16x16 transparent tile
    "$im" -size 16x16 xc:none -font DejaVu-Sans-Bold -pointsize 11 -draw "$2" "$1"
}

icon insert.ico "fill white stroke black rectangle 1,1 10,14 fill #2050C0 stroke none polygon 8,6 15,9 8,12"
icon verify.ico "fill none stroke #00A000 stroke-width 3 polyline 2,8 6,13 14,3"
icon help.ico "fill #2050C0 stroke none circle 8,8 8,1 fill white text 5,12 '?'"
icon copy.ico "fill white stroke black rectangle 1,1 9,10 fill white stroke #2050C0 rectangle 6,5 14,14"
icon add.ico "fill #00A000 stroke none rectangle 6,2 9,13 rectangle 2,6 13,9"
icon edit.ico "fill white stroke black rectangle 1,2 10,14 stroke #C08000 stroke-width 2 line 5,12 14,3"
icon delete.ico "stroke #D00000 stroke-width 3 line 3,3 12,12 line 12,3 3,12"

# Every resource script numbers the images of its icons from 1, so two scripts' icons in one
# program collide. The icons go in as their parts instead, the images under ids of their own
# (2401 on): <name>.img is the image (RT_ICON), <name>.grp the directory (RT_GROUP_ICON).
python3 - <<'PY'
import struct
names = ["insert", "verify", "help", "copy", "add", "edit", "delete"]
for index, name in enumerate(names):
    data = open(name + ".ico", "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert kind == 1 and count == 1, name
    width, height, colours, zero, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6)
    open(name + ".img", "wb").write(data[offset:offset + size])
    group = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHIH", width, height, colours, 0, planes, bits, size,
                                                        2401 + index)
    open(name + ".grp", "wb").write(group)
PY
rm -f ./*.ico
