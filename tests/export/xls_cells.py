#!/usr/bin/env python3
"""Prints every non-empty cell of an .xls workbook's first sheet as JSON, read by xlrd."""
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
cells = []
for row in range(sheet.nrows):
    for col in range(sheet.ncols):
        cell = sheet.cell(row, col)
        if cell.ctype == xlrd.XL_CELL_EMPTY:
            continue
        kind = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number"}.get(cell.ctype, "other")
        xf = book.xf_list[cell.xf_index]
        fmt = book.format_map[xf.format_key].format_str
        cells.append({"row": row + 1, "col": col + 1, "kind": kind, "value": cell.value,
                      "format": fmt})
print(json.dumps({"sheets": book.nsheets, "biff": book.biff_version, "cells": cells},
                 ensure_ascii=False))
