# Test support: makes a ten-sheet template workbook with LibreOffice and
# reads a workbook back, through the program's own office session.
#   xls_tool.py FILL_SCRIPT make FILE PASSWORD [SHEETS]
#   xls_tool.py FILL_SCRIPT dump FILE PASSWORD   -> lines on stdout
# "make" writes sheets "Sheet1".."SheetN" with a few texts and numbers on each;
# the tenth carries the workbook's own headings and a pre-filled answer area
# and is protected with PASSWORD. "dump" prints "sheets N", then one line
# "cell SHEET ROW COLUMN TEXT" (tab-separated, from 1) per used cell and, for
# the tenth sheet, "protected", "password-unlocks" and "wrong-unlocks" lines
# with 0 or 1.
import importlib.util
import sys

found = importlib.util.spec_from_file_location("fill", sys.argv[1])
fill = importlib.util.module_from_spec(found)
found.loader.exec_module(fill)


def hidden():
    from com.sun.star.beans import PropertyValue
    p = PropertyValue()
    p.Name, p.Value = "Hidden", True
    return p


def make(office, path, password, count):
    from com.sun.star.beans import PropertyValue
    doc = office.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden(),))
    try:
        sheets = doc.Sheets
        while sheets.Count < count:
            sheets.insertNewByName("Sheet%d" % (sheets.Count + 1), sheets.Count)
        for i in range(count):
            s = sheets.getByIndex(i)
            s.getCellByPosition(0, 0).setString("Page %d" % (i + 1))
            s.getCellByPosition(1, 2).setValue(i * 10 + 0.5)
            s.getCellByPosition(3, 5).setString("kept %d" % (i + 1))
        if count >= 10:
            s = sheets.getByIndex(9)
            s.getCellByPosition(0, 3).setString("Student")
            for q in range(1, 21):
                s.getCellByPosition(0, q + 8).setString("Q%d" % q)
                s.getCellByPosition(4, q + 8).setString("key")
            s.getCellByPosition(5, 10).setString("pre")  # F11: a student cell the template fills
            s.getCellByPosition(6, 12).setString("pre")  # G13
            s.protect(password)
        f = PropertyValue()
        f.Name, f.Value = "FilterName", "MS Excel 97"
        doc.storeToURL(fill.file_url(path), (f,))
    finally:
        doc.close(True)


def print_cells(index, sheet):
    cursor = sheet.createCursor()
    cursor.gotoEndOfUsedArea(False)
    end = cursor.RangeAddress
    for r in range(end.EndRow + 1):
        for c in range(end.EndColumn + 1):
            text = sheet.getCellByPosition(c, r).getString()
            if text != "":
                print("cell\t%d\t%d\t%d\t%s" % (index + 1, r + 1, c + 1, text))


def unlocks(sheet, password):
    try:
        sheet.unprotect(password)
        return 1
    except Exception:
        return 0


def dump(office, path, password):
    doc = office.open(path)
    try:
        print("sheets\t%d" % doc.Sheets.Count)
        for i in range(doc.Sheets.Count):
            print_cells(i, doc.Sheets.getByIndex(i))
        if doc.Sheets.Count >= 10:
            s = doc.Sheets.getByIndex(9)
            print("protected\t%d" % s.isProtected())
            print("wrong-unlocks\t%d" % unlocks(s, password + "x"))
            print("password-unlocks\t%d" % unlocks(s, password))
    finally:
        doc.close(True)


def main():
    command, path, password = sys.argv[2], sys.argv[3], sys.argv[4]
    with fill.Office() as office:
        if command == "make":
            make(office, path, password, int(sys.argv[5]) if len(sys.argv) > 5 else 10)
        else:
            dump(office, path, password)


main()
