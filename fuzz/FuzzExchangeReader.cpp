// Feeds arbitrary bytes through the exchange-file reader. The first byte
// chooses: bit 0 the input is a file's hex content (else tagged text as it
// is), bit 1 the test set layout (else the profile layout), the remaining bits
// whether the "continue loading?" questions are answered Yes or No.
#include "HyperParse.h"
#include "IPrompts.h"
#include "TDbConnection.h"
#include "TDbQuery.h"
#include "TMemTable.h"
#include "uBaseTables.h"
#include "uDBUpdateOv.h"
#include "uFileWalk.h"
#include "uGroupSettingsFile.h"
#include "uHexLines.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
class TFuzzPrompts : public TNoDialogPrompts {
public:
  explicit TFuzzPrompts(unsigned answers) : FAnswers(answers) {}
  TMsgResult Message(const std::string &, TMsgKind, TMsgButtons buttons) override {
    if (buttons == TMsgButtons::Ok) return TMsgResult::Ok;
    bool yes = (FAnswers & 1) == 0; // mostly Yes, so the walk goes on
    FAnswers = (FAnswers >> 1) | (FAnswers << 5 & 0x20);
    return yes ? TMsgResult::Yes : TMsgResult::No;
  }

private:
  unsigned FAnswers;
};

TDbConnection &Database() {
  static TDbConnection *conn = [] {
    auto *c = new TDbConnection;
    c->SetPath(":memory:");
    if (!c->Open(TDbLogin{})) std::abort();
    TFuzzPrompts prompts(0);
    CreateBaseTablesWhenNew(*c);
    UpgradeDatabase(*c, prompts);
    return c;
  }();
  return *conn;
}

void EmptyTables(TDbConnection &conn) {
  for (const char *t : {"Profiles", "Master", "Points", "Groups", "GroupQ", "DataSets", "DataDetail"}) {
    TDbQuery q(conn);
    q.SetSql(std::string("delete from ") + t);
    q.ExecSql();
  }
}

// What a file may change is rows, never the schema.
int SchemaObjects(TDbConnection &conn) {
  TDbQuery q(conn);
  q.SetSql("select count(*) as n from sqlite_master");
  q.Open();
  return static_cast<int>(q.AsInteger("n"));
}

void CheckHexRoundTrip(const std::string &bytes) {
  if (HexToString(StringToHex(bytes), static_cast<int>(bytes.size())) != bytes) std::abort();
}

// An escaped value must read back exactly (control characters cannot be carried).
void CheckEscapeRoundTrip(const std::string &bytes) {
  std::string value;
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x20) value += c;
  THyperParse parser;
  parser.Parse("<V>" + EscapeEntities(value) + "</V>");
  if (parser.Count() != 3 && !(value.empty() && parser.Count() == 2)) std::abort();
  if (!value.empty() && parser.Items(1).Text != value) std::abort();
}
// Quoted descriptions read back as written; any lines applied to the group
// tables leave one list per question.
void CheckGroupSettings(const std::string &bytes) {
  std::string description;
  for (char c : bytes)
    if (c != '\0') description += c;
  const auto fields = SplitDescriptions(QuoteDescription(description) + "\t" + QuoteDescription("x"));
  if (fields != std::vector<std::string>{description, "x"}) std::abort();
  static TMemTable groups, questions;
  if (!groups.Active()) {
    groups.AddField("GGroupNo", TFieldType::Integer);
    groups.AddField("GGroupDesc", TFieldType::Text, 60);
    groups.Open();
    questions.AddField("QQuestionNo", TFieldType::Integer);
    questions.AddField("QGroups", TFieldType::Text, 1500);
    questions.Open();
    for (int q = 1; q <= 5; ++q) {
      questions.Append();
      questions.SetInteger("QQuestionNo", q);
      questions.Post();
    }
  }
  ApplyGroupSettings(DecodeHexLines(bytes), groups, questions);
  if (questions.RecordCount() != 5) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  static unsigned runs = 0;
  TDbConnection &conn = Database();
  static const int schemaObjects = SchemaObjects(conn);
  if (++runs % 128 == 0) EmptyTables(conn);

  const uint8_t mode = data[0];
  const std::string input(reinterpret_cast<const char *>(data + 1), size - 1);
  CheckHexRoundTrip(input);
  CheckEscapeRoundTrip(input.substr(0, 64));
  CheckGroupSettings(input);

  THyperParse parser;
  parser.Parse((mode & 1) ? DecodeHexText(input) : input);
  TFuzzPrompts prompts(mode >> 2);
  try {
    WalkSections(parser.AllItems(), (mode & 2) ? TestSetFileFormat() : ProfileFileFormat(), conn, prompts);
  } catch (const EUserError &) {
    // A store failure outside any section ends the load with its message: not a fault.
  }
  if (SchemaObjects(conn) != schemaObjects) std::abort();
  return 0;
}
