#include "uExchangeLoad.h"

#include "EUserError.h"
#include "IPrompts.h"
#include "TDbConnection.h"
#include "uHexStream.h"
#include "uItemWindow.h"

#include <fstream>
#include <functional>

namespace {
constexpr size_t PieceSize = 64 * 1024;

// Gives the file's items one by one, reading a piece of it whenever the
// tokeniser has none ready. read fills a buffer and gives the bytes put
// there, 0 at the end.
class TExchangeItems {
public:
  using TRead = std::function<size_t(char *, size_t)>;
  explicit TExchangeItems(TRead read) : FRead(std::move(read)), FHex(FTokens), FPiece(PieceSize, '\0') {}
  bool Next(THtmlInfo &item) {
    while (!FTokens.Take(item)) {
      if (FEnded) return false;
      const size_t n = FRead(FPiece.data(), FPiece.size());
      if (n == 0) {
        FHex.End();
        FEnded = true;
      } else {
        FHex.Feed(std::string_view(FPiece.data(), n));
      }
    }
    return true;
  }

private:
  TRead FRead;
  THyperStream FTokens;
  THexFeed FHex;
  std::string FPiece;
  bool FEnded = false;
};

// The whole file in one transaction: a file read to its end is kept, and
// one the user stopped, the store gave up or a killed program left is not
// there at all.
TWalkResult LoadItems(const TExchangeItems::TRead &read, const std::string &fileName, const TExchangeFormat &format,
                      TDbConnection &conn, IPrompts &prompts) {
  TExchangeItems source(read);
  TItemWindow items([&](THtmlInfo &item) { return source.Next(item); });
  TWalkResult result;
  conn.BeginTransaction();
  try {
    result = WalkSections(items, format, conn, prompts);
    if (result.Stopped || result.SectionsFound == 0)
      conn.Rollback();
    else
      conn.Commit();
  } catch (...) {
    conn.Rollback();
    throw;
  }
  if (result.SectionsFound == 0)
    ShowError(prompts, "The file \"" + fileName + "\" holds no " + format.What +
                           " data that can be read. It may be damaged or of another kind. Nothing was loaded.");
  else if (result.Stopped)
    ShowInfo(prompts, "Loading was stopped: nothing from the file \"" + fileName + "\" was loaded.");
  return result;
}

TWalkResult LoadFile(const std::string &path, const TExchangeFormat &format, TDbConnection &conn, IPrompts &prompts) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EUserError("Cannot open the file \"" + path + "\".");
  auto read = [&](char *buffer, size_t size) {
    in.read(buffer, static_cast<std::streamsize>(size));
    if (in.bad()) throw EUserError("Cannot read the file \"" + path + "\".");
    return static_cast<size_t>(in.gcount());
  };
  return LoadItems(read, path, format, conn, prompts);
}
} // namespace

TWalkResult LoadExchangeContent(const std::string &content, const std::string &fileName, const TExchangeFormat &format,
                                TDbConnection &conn, IPrompts &prompts) {
  size_t at = 0;
  auto read = [&](char *buffer, size_t size) {
    const size_t n = content.copy(buffer, size, at);
    at += n;
    return n;
  };
  return LoadItems(read, fileName, format, conn, prompts);
}

TWalkResult LoadProfileFile(const std::string &path, TDbConnection &conn, IPrompts &prompts) {
  return LoadFile(path, ProfileFileFormat(), conn, prompts);
}

TWalkResult LoadTestSetFile(const std::string &path, TDbConnection &conn, IPrompts &prompts) {
  return LoadFile(path, TestSetFileFormat(), conn, prompts);
}
