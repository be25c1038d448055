# Prints what a workbook's first sheet holds, one fact a line, for the export tests:
#   cell COORD TYPE VALUE|FILL|FONT NAME,SIZE,BIUS,COLOR|ALIGN H,V,WRAP|BORDERS
#   merge RANGE / col LETTER PIXELS / row NUMBER POINTS
import sys

import openpyxl

ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in ws.iter_rows():
    for c in row:
        if type(c).__name__ == "MergedCell":
            continue
        f = c.font
        style = "".join(flag if on else "-" for flag, on in
                        (("B", f.b), ("I", f.i), ("U", f.u == "single"), ("S", f.strike)))
        color = f.color.rgb if f.color is not None else "none"
        borders = ",".join(str(getattr(c.border, side).style) for side in ("left", "right", "top", "bottom"))
        a = c.alignment
        value = c.value
        if isinstance(value, str) and len(value) > 100:
            value = "%s...(%d)" % (value[:3], len(value))
        print("cell %s %s %s|%s|%s,%g,%s,%s|%s,%s,%s|%s" % (
            c.coordinate, c.data_type, value, c.fill.fgColor.rgb, f.name, f.sz, style, color,
            a.horizontal, a.vertical, bool(a.wrap_text), borders))
for r in ws.merged_cells.ranges:
    print("merge %s" % r.coord)
for letter, d in ws.column_dimensions.items():
    if d.width:
        print("col %s %d" % (letter, round(d.width * 7)))
for number, d in ws.row_dimensions.items():
    if d.ht:
        print("row %d %g" % (number, d.ht))
