#pragma once
// Values, column descriptions and errors of the local database, in standard
// C++ so that the logic above never sees the engine's types.
#include "EUserError.h"
#include "TMemTable.h"

#include <string>

// The kinds of column the program tells apart (from the declared type).
enum class TDbFieldType { Unknown, Integer, Double, Numeric, Text, Memo, Boolean, Date, Blob };

struct TDbDate {
  int Year = 0, Month = 0, Day = 0;
  bool operator==(const TDbDate &) const = default;
};

struct TDbColumn {
  std::string Name;     // as the store reports it
  std::string DeclType; // as declared, e.g. "char(30)"
  TDbFieldType Type = TDbFieldType::Unknown;
  int Width = -1; // declared width, -1 when the type has none
};

// A statement the store rejected, or a database that cannot be used. The text
// is the engine's own, so the general error box shows what went wrong.
class EDbError : public EUserError {
public:
  explicit EDbError(const std::string &message) : EUserError(message) {}
};

// Reads a declared column type such as "char(30)", "Double" or "Logical".
TDbFieldType DeclaredFieldType(const std::string &declType);
int DeclaredWidth(const std::string &declType);

// Dates are kept as ISO text (YYYY-MM-DD); anything else is not a date.
std::string DateToIso(const TDbDate &d);
bool IsoToDate(const std::string &text, TDbDate &out);
