// The groups editor's commands over the session's group tables, and the
// group settings files they exchange.
#include "EUserError.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uGroupSettingsFile.h"
#include "uGroupSetup.h"
#include "uHexLines.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

// Lists are strings of the form "(a,b,...)". Add appends a number at the end unless it is already
// there, Remove takes it out, and Has matches whole numbers only.
TEST(GroupLists, AddRemoveAndMembership) {
  struct {
    const char *List;
    int Group;
    const char *Added, *Removed;
    bool Has;
  } cases[] = {
      {"(1)", 4, "(1,4)", "(1)", false},
      {"(1,4)", 2, "(1,4,2)", "(1,4)", false},
      {"(1,4,2)", 4, "(1,4,2)", "(1,2)", true}, // added again: no change
      {"(1,4,2)", 2, "(1,4,2)", "(1,4)", true},
      {"(1,12)", 2, "(1,12,2)", "(1,12)", false},  // 12 is not 2
      {"(1,2,3)", 1, "(1,2,3)", "(1,2,3)", false}, // group 1 is never added or removed
      {"(1", 3, "(1,3", "(1", false},              // a list without ")" grows at its end
  };
  // Every function gets the original c.List and not the result of the call before it, so each
  // column is checked on its own.
  for (const auto &c : cases) {
    EXPECT_EQ(GroupListAdd(c.List, c.Group), c.Added) << c.List << " + " << c.Group;
    EXPECT_EQ(GroupListRemove(c.List, c.Group), c.Removed) << c.List << " - " << c.Group;
    EXPECT_EQ(GroupListHas(c.List, c.Group), c.Has) << c.List << " ? " << c.Group;
  }
}

// Each test gets session tables for four questions and a scratch folder named by process id, so
// test processes running side by side do not share it; the destructor deletes the folder.
class GroupSetup : public ::testing::Test {
protected:
  GroupSetup() {
    S.BuildSessionTables(4);
    Dir = fs::temp_directory_path() / ("tallymere-groups-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
  }
  ~GroupSetup() override { fs::remove_all(Dir); }

  // Groups 2 and 3 ("Reading", "Grammar") added through the dialog's prompt.
  void AddGroups(std::initializer_list<const char *> names) {
    for (const char *name : names) {
      // The queued text answers the new-group name dialog; each accepted name becomes the next
      // group number after the Overall Group.
      Prompts.Answer(std::string(name));
      ASSERT_TRUE(G.NewGroup());
    }
  }
  // Locate moves the current row. AddQuestion, RemoveQuestion and DeleteGroup act on the current
  // rows, so a row is selected before each call.
  void SelectGroup(int g) { ASSERT_TRUE(S.kbmGroups.Locate("GGroupNo", int64_t(g))); }
  void SelectQuestion(int q) { ASSERT_TRUE(S.kbmQGroups.Locate("QQuestionNo", int64_t(q))); }
  std::vector<std::string> Groups() const {
    std::vector<std::string> rows;
    for (int i = 0; i < S.kbmGroups.RecordCount(); ++i)
      rows.push_back(S.kbmGroups.StringAt(i, "GGroupNo") + " " + S.kbmGroups.StringAt(i, "GGroupDesc"));
    return rows;
  }
  std::vector<std::string> Lists() const {
    std::vector<std::string> rows;
    for (int i = 0; i < S.kbmQGroups.RecordCount(); ++i) rows.push_back(S.kbmQGroups.StringAt(i, "QGroups"));
    return rows;
  }
  // Puts question q into the listed groups, in that order.
  void Assign(int q, std::initializer_list<int> groups) {
    SelectQuestion(q);
    // The question stays current while each group is selected in turn, so groups are appended to
    // its list in the order given.
    for (int g : groups) {
      SelectGroup(g);
      G.AddQuestion();
    }
  }

  TScriptedPrompts Prompts;
  TSilentSound Sound;
  // Members are built in declaration order: S needs Prompts and Sound, and G is built from S's
  // tables, so this order must stay.
  TestSession S{Prompts, Sound};
  TGroupSetup G{S.kbmGroups, S.kbmQGroups, Prompts};
  fs::path Dir;
};

TEST_F(GroupSetup, DeletingGroupsTakesThemOutOfTheListsAndKeepsTheOtherNumbers) {
  AddGroups({"Reading", "Grammar"});
  Assign(1, {2, 3});
  Assign(2, {3, 2});
  // Question 1 joined groups 2 then 3, question 2 joined 3 then 2, and questions 3 and 4 are only
  // in group 1.
  ASSERT_EQ(Lists(), (std::vector<std::string>{"(1,2,3)", "(1,3,2)", "(1)", "(1)"}));
  SelectGroup(2);
  Prompts.Answer(TMsgResult::Yes);
  EXPECT_TRUE(G.DeleteGroup());
  EXPECT_EQ(Prompts.Messages().back(), kDeleteGroupQuestion);
  // Deleting group 2 takes it out of every list and keeps the other order, so "(1,3,2)" becomes
  // "(1,3)"; group 3 is not renumbered.
  EXPECT_EQ(Lists(), (std::vector<std::string>{"(1,3)", "(1,3)", "(1)", "(1)"}));
  EXPECT_EQ(Groups(), (std::vector<std::string>{"1 Overall Group", "3 Grammar"}));
  EXPECT_EQ(S.kbmGroups.RecNo(), 0) << "both lists go back to their first row";
  EXPECT_EQ(S.kbmQGroups.RecNo(), 0);
  SelectGroup(3);
  Prompts.Answer(TMsgResult::No);
  EXPECT_FALSE(G.DeleteGroup()) << "No keeps the group";
  Prompts.Answer(TMsgResult::Yes);
  EXPECT_TRUE(G.DeleteGroup());
  EXPECT_EQ(Lists(), (std::vector<std::string>{"(1)", "(1)", "(1)", "(1)"}));
  EXPECT_EQ(Groups(), (std::vector<std::string>{"1 Overall Group"}));
  SelectGroup(1);
  // Group 1 is refused without a confirmation question, only an information message.
  EXPECT_FALSE(G.DeleteGroup());
  EXPECT_EQ(Prompts.Messages().back(), kCannotDeleteOverall);
  EXPECT_EQ(Prompts.Records().back().Kind, TMsgKind::Information);
}

TEST_F(GroupSetup, AddingAndRemovingQuestionsFollowTheCurrentGroup) {
  AddGroups({"Two", "Three", "Four"});
  // Row index 2 is question 3. The second 4 and the 1 change nothing, so its list is "(1,4,2)".
  Assign(3, {4, 2, 4, 1});
  EXPECT_EQ(S.kbmQGroups.StringAt(2, "QGroups"), "(1,4,2)") << "again, and group 1, change nothing";
  SelectGroup(4);
  G.RemoveQuestion();
  EXPECT_EQ(S.kbmQGroups.StringAt(2, "QGroups"), "(1,2)");
  SelectGroup(1);
  // Removing group 1 leaves the list unchanged.
  G.RemoveQuestion();
  EXPECT_EQ(S.kbmQGroups.StringAt(2, "QGroups"), "(1,2)");
}

TEST_F(GroupSetup, NewGroupsAreNumberedOneAboveTheLastRow) {
  struct {
    int Deleted, Expected;
  } cases[] = {{2, 4}, {3, 3}};
  for (const auto &c : cases) {
    // Resetting to the default groups makes each case start from the Overall Group alone.
    S.FillDefaultGroups();
    AddGroups({"Two", "Three"});
    SelectGroup(c.Deleted);
    Prompts.Answer(TMsgResult::Yes);
    ASSERT_TRUE(G.DeleteGroup());
    AddGroups({"  Listening "});
    EXPECT_EQ(G.CurrentGroup(), c.Expected) << "after deleting " << c.Deleted;
    EXPECT_EQ(S.kbmGroups.AsString("GGroupDesc"), "  Listening ") << "kept as typed";
  }
  // A name of only blanks and tabs is refused like Cancel (no value), yet "  Listening " was
  // stored untrimmed.
  for (std::optional<std::string> answer : {std::optional<std::string>("  \t"), std::optional<std::string>()}) {
    int before = S.kbmGroups.RecordCount();
    Prompts.Answer(answer);
    EXPECT_FALSE(G.NewGroup());
    EXPECT_EQ(S.kbmGroups.RecordCount(), before) << "a blank name or Cancel adds nothing";
  }
  EXPECT_EQ(Prompts.Records().back().Text, kNewGroupCaption + ": " + kNewGroupPrompt);
}

TEST_F(GroupSetup, SettingsFileRoundTripsDescriptionsAndRenumbersGroups) {
  // The quote and tab in the first name test quoting in the file's first line.
  AddGroups({"Say \"hi\"\tthere", "Three", "Four"});
  Assign(1, {3});
  Assign(2, {4, 3});
  SelectGroup(2);
  Prompts.Answer(TMsgResult::Yes);
  ASSERT_TRUE(G.DeleteGroup());
  const std::string file = (Dir / "reading").string();
  Prompts.Answer(file);
  // The answer has no extension, so ".TGS" is added to the file name.
  ASSERT_TRUE(G.SaveSettings());
  ASSERT_TRUE(fs::exists(file + ".TGS")) << "the default extension";
  // The first line holds the descriptions, quoted and tab-separated. Then there is one line per
  // question list, and every line is hex-encoded and ends with CRLF.
  const std::string first = "\"Overall Group\"\t\"Three\"\t\"Four\"";
  EXPECT_EQ(ReadFileBytes(file + ".TGS"), StringToHex(first) + "\r\n" + StringToHex("(1,3)") + "\r\n" +
                                              StringToHex("(1,4,3)") + "\r\n" + StringToHex("(1)") + "\r\n" +
                                              StringToHex("(1)") + "\r\n");

  S.FillDefaultGroups();
  Prompts.Answer(file + ".TGS");
  ASSERT_TRUE(G.ReadSettings());
  // Reading renumbers groups 1, 2, 3 by position, but lists keep their numbers as written:
  // question 1's 3 named Three when saved and now names Four.
  EXPECT_EQ(Groups(), (std::vector<std::string>{"1 Overall Group", "2 Three", "3 Four"}));
  EXPECT_EQ(Lists(), (std::vector<std::string>{"(1,3)", "(1,4,3)", "(1)", "(1)"})) << "numbers as written";

  // The quote and the tab survive; saving over the file asks first.
  S.FillDefaultGroups();
  S.kbmGroups.Edit();
  S.kbmGroups.SetString("GGroupDesc", "Say \"hi\"\tthere");
  S.kbmGroups.Post();
  // The file now exists, so a second queued answer, Yes, confirms overwriting it.
  Prompts.Answer(file + ".TGS").Answer(TMsgResult::Yes);
  ASSERT_TRUE(G.SaveSettings());
  EXPECT_EQ(Prompts.Messages().back(), kGroupSettingsOverwrite);
  S.FillDefaultGroups();
  Prompts.Answer(file + ".TGS");
  ASSERT_TRUE(G.ReadSettings());
  EXPECT_EQ(Groups(), (std::vector<std::string>{"1 Say \"hi\"\tthere"}));
}

TEST_F(GroupSetup, QuestionRowsPastTheFilesLinesKeepTheirLists) {
  AddGroups({"Two"});
  Assign(4, {2});
  // The file holds only two question lines, so rows 3 and 4 keep their lists and question 4 stays
  // "(1,2)".
  ApplyGroupSettings({"\"All\"\t\"Two\"", "(1,2)", "(1,7)"}, S.kbmGroups, S.kbmQGroups);
  EXPECT_EQ(Lists(), (std::vector<std::string>{"(1,2)", "(1,7)", "(1)", "(1,2)"}))
      << "group 7 names no group: nothing checks it";
  // Lines beyond the four question rows are not used.
  ApplyGroupSettings({"\"All\"", "(1)", "(1)", "(1)", "(1)", "(1,5)", "(1,6)"}, S.kbmGroups, S.kbmQGroups);
  EXPECT_EQ(Lists(), (std::vector<std::string>{"(1)", "(1)", "(1)", "(1)"})) << "lines past the questions are ignored";
  EXPECT_EQ(Groups(), (std::vector<std::string>{"1 All"}));
}

TEST_F(GroupSetup, FilesThatAreNoGroupSettingsChangeNothing) {
  AddGroups({"Two"});
  Assign(1, {2});
  const auto groups = Groups();
  const auto lists = Lists();
  struct {
    const char *Name;
    std::string Content;
    bool Refused;
  } cases[] = {
      {"empty", "", false},
      {"text", "Overall Group\r\n(1)\r\n", true},
      {"odd", StringToHex("\"A\"") + "4\r\n", true},
      {"no-descriptions", StringToHex(" \t ") + "\r\n" + StringToHex("(1)") + "\r\n", true},
  };
  // Every bad file must leave groups and lists as they were; the empty file reads as success, the
  // others throw EUserError.
  for (const auto &c : cases) {
    const fs::path file = Dir / (std::string(c.Name) + ".TGS");
    // Binary mode writes the content byte for byte, with no line-ending translation.
    std::ofstream(file, std::ios::binary) << c.Content;
    Prompts.Answer(file.string());
    if (c.Refused)
      EXPECT_THROW(G.ReadSettings(), EUserError) << c.Name;
    else
      EXPECT_TRUE(G.ReadSettings()) << c.Name;
    EXPECT_EQ(Groups(), groups) << c.Name;
    EXPECT_EQ(Lists(), lists) << c.Name;
  }
  Prompts.Answer((Dir / "missing.TGS").string());
  EXPECT_THROW(G.ReadSettings(), EUserError);
  // A FIFO of that name has no writer: reading it would wait for ever.
  ASSERT_EQ(::mkfifo((Dir / "fifo.TGS").c_str(), 0600), 0);
  Prompts.Answer((Dir / "fifo.TGS").string());
  EXPECT_THROW(G.ReadSettings(), EUserError);
  EXPECT_EQ(Groups(), groups);
  // The folder does not exist, so saving must throw with a message that starts with "Cannot write
  // the file".
  Prompts.Answer((Dir / "no-such-folder" / "x.TGS").string());
  try {
    G.SaveSettings();
    ADD_FAILURE() << "a file that cannot be written must say so";
  } catch (const EUserError &e) {
    EXPECT_NE(std::string(e.what()).find("Cannot write the file"), std::string::npos) << e.what();
  }
  // Two empty answers stand for cancelled file dialogs, one for save and one for read; both calls
  // return false.
  Prompts.Answer(std::nullopt).Answer(std::nullopt);
  EXPECT_FALSE(G.SaveSettings());
  EXPECT_FALSE(G.ReadSettings());
}

TEST(GroupSettingsFile, SplitsTheFirstLineLikeDelimitedText) {
  struct {
    std::string Line;
    std::vector<std::string> Fields;
  } cases[] = {
      {"\"A \"\"B\"\"\"\t\"C\tD\"", {"A \"B\"", "C\tD"}},
      {"  \"Lead\"\t \"Space\"", {"Lead", "Space"}},
      {"Overall Group\tTwo", {"Overall", "Group", "Two"}}, // unquoted fields end at a blank
      {"\"Open\t end", {"Open\t end"}},                    // an unclosed quote runs to the end
      {"\"\"\t\"B\"", {"", "B"}},
      {std::string("\"A\"\t\"B\0\"\t\"C\"", 11), {"B"}}, // a zero character ends the line
      {"", {}},
  };
  // The zero character falls inside the second quoted field, so the line is cut there and its
  // fields are A and B.
  cases[5].Fields = {"A", "B"};
  for (const auto &c : cases) EXPECT_EQ(SplitDescriptions(c.Line), c.Fields) << c.Line;
}
