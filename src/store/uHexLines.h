#pragma once
// The hex line layer of the exchange files (.pff, .tsf, .TGS): every line of
// the text is stored as two upper-case hexadecimal digits per byte, and the
// lines end with CR LF.
#include <string>
#include <vector>

// Every byte as two upper-case hex digits, nothing between them.
std::string StringToHex(const std::string &text);

// Decodes up to count bytes from the start of text, two digits (either case)
// each, stopping at the first pair that is not hexadecimal. The result always
// holds count characters: those not decoded are zero characters.
std::string HexToString(const std::string &text, int count);

// Splits a file's content at CR LF, CR or LF; a break at the very end makes no
// empty last line.
std::vector<std::string> SplitFileLines(const std::string &content);

// The logical lines of a hex file's content, each decoded with the count
// "line length div 2".
std::vector<std::string> DecodeHexLines(const std::string &content);

// The decoded lines joined with CR LF after every line: what the tokeniser reads.
std::string DecodeHexText(const std::string &content);

// Files. Reading throws EUserError naming the file when it cannot be read.
std::string ReadFileBytes(const std::string &path);
std::vector<std::string> ReadHexFileLines(const std::string &path);
std::string ReadHexFileText(const std::string &path);

// Writes every line as hex followed by CR LF. The file is written beside the
// target first and then put in its place, so a failed write leaves the old
// file as it was; a device, FIFO, folder or symbolic link is refused. Throws
// EUserError naming the file and the reason.
void WriteHexFile(const std::string &path, const std::vector<std::string> &lines);
