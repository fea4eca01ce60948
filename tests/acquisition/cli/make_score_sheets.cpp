// Writes the sheets of the command-line scoring test into a folder: a master
// key, a two-page PDF, a folder with a TIFF, a ".tiff" and a text file, and a
// folder whose second sheet has lost its right reference mark, and a folder
// whose sheet carries a light mark that reads as blank.
#include "PencilMarks.h"
#include "SheetFiles.h"

#include <filesystem>
#include <iostream>

int main(int argc, char **argv) {
  const char *usage = "usage: make_score_sheets FOLDER\n"
                      "Writes the sheet images of the command-line scoring test into FOLDER.\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage;
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << usage;
    return 64;
  }
  const std::string dir = argv[1];
  std::filesystem::create_directories(dir + "/more");
  std::filesystem::create_directories(dir + "/torn");
  std::filesystem::create_directories(dir + "/light");
  const std::vector<int> key{1, 2, 3, 4, 5, 6, 1, 2, 3, 4};
  WriteTiff(dir + "/master.tif", {StudentSheet("0000", key)});
  // 1001 all right; 1002 right on the first five only.
  WritePdf(dir + "/class.pdf", {StudentSheet("1001", key), StudentSheet("1002", {1, 2, 3, 4, 5, 1, 2, 3, 4, 5})});
  // 1003 wrong on 8, 9, 10; 0042 leaves question 3 blank.
  WriteTiff(dir + "/more/b.TIF", {StudentSheet("1003", {1, 2, 3, 4, 5, 6, 1, 1, 1, 1})});
  WriteTiff(dir + "/more/a.tiff", {StudentSheet("0042", {1, 2, 0, 4, 5, 6, 1, 2, 3, 4})});
  WriteText(dir + "/more/notes.txt", "not a sheet");
  TTestSheet torn(200);
  torn.EraseRightReference();
  WriteTiff(dir + "/torn/1.tif", {StudentSheet("2001", key)});
  WriteTiff(dir + "/torn/2.tif", {torn.Page()});
  WriteTiff(dir + "/torn/3.tif", {StudentSheet("2003", key)});
  // 1004 answers question 3 ("C") in light pencil: read blank, 9 of 10.
  TSheetRows rows(4);
  rows.Id("1004");
  for (int q = 1; q <= 10; ++q)
    if (q != 3) rows.Mark(q, key[q - 1]);
  TTestSheet light(200);
  for (int r = 0; r < TTestSheet::kRows; ++r)
    for (char c : rows.Rows[r]) light.Fill(r + 1, c - 'A' + 1);
  Pencil(light, 8 + 3, 2 + 2, {TMarkKind::Shaded, 0.12, 5}); // question 3's row, bubble C
  WriteTiff(dir + "/light/1004.tif", {light.Page()});
  return 0;
}
