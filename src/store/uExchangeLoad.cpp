#include "uExchangeLoad.h"

#include "IPrompts.h"
#include "uHexLines.h"

TWalkResult LoadExchangeContent(const std::string &content, const std::string &fileName, const TExchangeFormat &format,
                                TDbConnection &conn, IPrompts &prompts) {
  THyperParse parser;
  parser.Parse(DecodeHexText(content));
  TWalkResult result = WalkSections(parser.AllItems(), format, conn, prompts);
  if (result.SectionsFound == 0)
    ShowError(prompts, "The file \"" + fileName + "\" holds no " + format.What +
                           " data that can be read. It may be damaged or of another kind. Nothing was loaded.");
  return result;
}

TWalkResult LoadProfileFile(const std::string &path, TDbConnection &conn, IPrompts &prompts) {
  return LoadExchangeContent(ReadFileBytes(path), path, ProfileFileFormat(), conn, prompts);
}

TWalkResult LoadTestSetFile(const std::string &path, TDbConnection &conn, IPrompts &prompts) {
  return LoadExchangeContent(ReadFileBytes(path), path, TestSetFileFormat(), conn, prompts);
}
