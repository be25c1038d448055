# Prints the texts an exported file gives back as a spreadsheet reads it, one cell a line as
# "PLACE JSON" (JSON with every character outside printable ASCII as \uXXXX, pairs for the
# characters above U+FFFF, so that a line compares with UTF-16 text):
#   .xlsx: PLACE is the cell's coordinate; the format's _xHHHH_ escapes are decoded as spreadsheets
#          decode them (openpyxl leaves them as written); only text cells are printed
#   .csv:  PLACE is RnCm (from 1); the UTF-8 text after its byte-order mark is split at ';' with
#          fields in double quotes, as a spreadsheet's import splits it
# A file that cannot be read prints "error" and the reason.
import csv
import json
import re
import sys

path = sys.argv[1]
try:
    if path.endswith(".xlsx"):
        import openpyxl

        escape = re.compile("_x([0-9A-Fa-f]{4})_")
        for row in openpyxl.load_workbook(path).worksheets[0].iter_rows():
            for c in row:
                if isinstance(c.value, str):
                    text = escape.sub(lambda m: chr(int(m.group(1), 16)), c.value)
                    print(c.coordinate, json.dumps(text))
    else:
        with open(path, encoding="utf-8-sig", newline="") as f:
            for r, fields in enumerate(csv.reader(f, delimiter=";", quotechar='"'), 1):
                for c, field in enumerate(fields, 1):
                    print("R%dC%d" % (r, c), json.dumps(field))
except Exception as e:
    print("error", type(e).__name__, str(e).replace("\n", " "))
