/*
 * Reads and writes .xls and .dbf files through short Python scripts, so that a test can check the
 * program's files with other libraries than its own code. Paths and options go in as arguments,
 * rows through standard input, and results come back as printed lines. A row is one line with "|"
 * between its cells, so a cell can hold neither that sign nor a line break.
 */
#include "support/table_files.h"

#include "support/command.h"

namespace velmar::test {
namespace {

/// `show` is the Python expression for a `cell`.
Strings read_cells(const Path& file, int sheet, const std::string& show) {
    // Sheets count from 0. Numbers are printed with up to 15 digits, so 5.0 reads "5", and a date
    // at midnight loses its time: "2024-11-15". The library's own messages go to the error stream,
    // to keep them out of the rows.
    return lines_of(run_python(R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], logfile=sys.stderr)
def content(cell):
    if cell.ctype == xlrd.XL_CELL_DATE:
        return str(xlrd.xldate_as_datetime(cell.value, book.datemode)).removesuffix(' 00:00:00')
    return '%.15g' % cell.value if cell.ctype == xlrd.XL_CELL_NUMBER else str(cell.value)
show = eval('lambda cell: ' + sys.argv[3])
print(*('|'.join(map(show, row)) for row in book.sheet_by_index(int(sys.argv[2])).get_rows()), sep='\n')
)",
                               {to_text(file), std::to_string(sheet), show}));
}

}  // namespace

Strings xls_sheet_names(const Path& file) {
    return lines_of(run_python(R"(
import sys, xlrd
print(*xlrd.open_workbook(sys.argv[1], on_demand=True).sheet_names(), sep='\n')
)",
                               {to_text(file)}));
}

Strings read_xls(const Path& file, int sheet) {
    return read_cells(file, sheet, "content(cell)");
}

Strings xls_cell_kinds(const Path& file, int sheet) {
    // Text, number and date cells give T, N and D; other kinds, such as empty cells, give nothing,
    // as in "T|N||D".
    return read_cells(file, sheet, "{1: 'T', 2: 'N', 3: 'D'}.get(cell.ctype, '')");
}

void make_xls(const Path& file, const std::string& sheet_name, const Strings& rows) {
    // A cell's first sign chooses its type: "#12.5" is a number, "@2024-11-15" a date,
    // "@2024-11-15 10:30" a date with time, and the rest is text. An empty cell is not written at
    // all.
    run_python(R"(
import datetime, sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet(sys.argv[2])
day, moment = (xlwt.easyxf(num_format_str=each) for each in ('dd/mm/yyyy', 'dd/mm/yyyy hh:mm'))
for row, line in enumerate(sys.stdin.read().split('\n')):
    for column, cell in enumerate(line.split('|')):
        if cell.startswith('#'):
            sheet.write(row, column, float(cell[1:]))
        elif cell.startswith('@'):
            sheet.write(row, column, datetime.datetime.fromisoformat(cell[1:]), moment if ' ' in cell else day)
        elif cell:
            sheet.write(row, column, cell)
book.save(sys.argv[1])
)",
               {to_text(file), sheet_name}, join(rows, "\n"));
}

Strings read_dbf(const Path& file) {
    // The first line holds the field names. Records marked as deleted are left out, and an empty
    // value reads as an empty cell.
    return lines_of(run_python(R"(
import sys, dbfread
table = dbfread.DBF(sys.argv[1], ignorecase=False)
print('|'.join(table.field_names))
for row in table:
    print('|'.join('' if v is None else '%.15g' % v if isinstance(v, float) else str(v) for v in row.values()))
)",
                               {to_text(file)}));
}

Strings dbf_fields(const Path& file) {
    // Only N fields show their decimals: "PRICE N(8,2)" but "HN C(9)".
    return lines_of(run_python(R"(
import sys, dbfread
for f in dbfread.DBF(sys.argv[1], ignorecase=False).fields:
    print(f'{f.name} {f.type}({f.length}' + (f',{f.decimal_count})' if f.type == 'N' else ')'))
)",
                               {to_text(file)}));
}

void make_dbf(const Path& file, std::string_view fields, const Strings& rows) {
    run_python(R"py(
import datetime, re, struct, sys
fields = [(name, kind, int(width or {'L': 1, 'I': 4}.get(kind, 8)), int(decimals or 0))
          for name, kind, width, decimals in re.findall(r'(\w+) (\w)(?:\((\d+),?(\d*)\))?', sys.argv[2])]
def cell(text, kind, width):
    if kind == 'T' and text:
        time = datetime.datetime.strptime(text, '%Y%m%d%H%M%S')
        return struct.pack('<ii', time.toordinal() + 1721425, (time - datetime.datetime.min).seconds * 1000)
    if kind in 'IBY':
        return struct.pack(*{'I': ('<i', int(float(text))), 'B': ('<d', float(text)),
                             'Y': ('<q', round(float(text) * 10000))}[kind])
    return (text.rjust if kind == 'N' else text.ljust)(width)[:width].encode('cp874')
rows = sys.stdin.read().splitlines()
with open(sys.argv[1], 'wb') as out:
    out.write(struct.pack('<4BIHH17xB2x', 0x30, 24, 1, 1, len(rows), 32 * len(fields) + 296,
                          1 + sum(field[2] for field in fields), 0x7C))
    for name, kind, width, decimals in fields:
        out.write(struct.pack('<11sc4xBB14x', name.upper()[:10].encode(), kind.encode(), width, decimals))
    out.write(b'\r' + bytes(263))
    for row in rows:
        out.write(b'*' if row.startswith('*') else b' ')
        for text, (_, kind, width, _) in zip(row.removeprefix('*').split('|'), fields, strict=True):
            out.write(cell(text, kind, width))
    out.write(b'\x1a')
)py",
               {to_text(file), std::string(fields)}, join(rows, "\n"));
}

}  // namespace velmar::test
