#pragma once
// Names of sheet image files and of the files derived from them.
//
// Names are compared without regard to case, as the sheets' home file systems
// do. On a case-sensitive file system this means: a TIFF source whose
// extension is ".tif" in any case is its own "base + .TIF" and is read where it
// is, never copied or renamed; a derived name that already exists in another
// case (quiz.tif for quiz.TIF) is that file; a new derived file is written
// with the upper-case ".TIF".
#include <string>

// The path without its extension (the last dot of the file name on).
std::string BaseName(const std::string &path);
// The extension with its dot, upper-cased: ".TIF"; "" when none.
std::string UpperExtension(const std::string &path);
// ".TIF", ".TIFF", ".PDF" or a photo's extension in any case.
bool IsSheetImageName(const std::string &path);
bool IsPdfName(const std::string &path);
// ".JPG", ".JPEG" or ".PNG" in any case.
bool IsPhotoName(const std::string &path);
// A source scored through the TIFF made from it beside it: a PDF or a photo.
bool IsPdfOrPhotoName(const std::string &path);
bool IsTiffLongName(const std::string &path); // ".TIFF"

// base + the page number written with (at least) three digits + ".TIF".
std::string PageFilePath(const std::string &base, int page);

// The existing file in the same folder whose name equals `path`'s without
// regard to case (the exact name first); "" when there is none.
std::string ExistingFileLike(const std::string &path);
// That file when there is one, else `path` itself.
std::string ResolveLike(const std::string &path);

// Folder text with a trailing separator.
std::string WithTrailingSeparator(const std::string &folder);
