/*
 * Checks how LoadExchangeContent reads a file of hex-encoded lines into the database. Each decoded
 * line is a tag. A head section (a profile or a test set) gets the next free number, and its
 * nested records are inserted under that number. A failed section is reported through the prompts
 * with its section name, and the scripted answer decides whether loading goes on or stops; when it
 * stops, nothing of the file is kept. The returned TWalkResult counts the heads read and the
 * sections found and failed, and says whether the load stopped.
 */
#include "TScriptedPrompts.h"
#include "TempDb.h"
#include "uBaseTables.h"
#include "uDBUpdateOv.h"
#include "uExchangeLoad.h"
#include "uHexLines.h"

namespace {
using Strings = std::vector<std::string>;

class SectionReader : public ::testing::Test {
protected:
  void SetUp() override {
    CreateBaseTablesWhenNew(Db.Conn);
    UpgradeDatabase(Db.Conn, Prompts);
  }
  // Loads the lines as a file holds them: every line in hex, ending with CR LF.
  TWalkResult Load(const Strings &lines, const TExchangeFormat &format = ProfileFileFormat()) {
    std::string content;
    for (const auto &line : lines) content += StringToHex(line) + "\r\n";
    return LoadExchangeContent(content, "test file", format, Db.Conn, Prompts);
  }
  std::string Rows(const std::string &sql) { return Db.Scalar("select group_concat(r, '|') from (" + sql + ")"); }

  TTempDb Db;
  TScriptedPrompts Prompts;
};

// A profile as the program writes it (two questions, two groups).
Strings ProfileFile(const std::string &name = "Algebra") {
  // Tests replace lines by index: 1 is the name, 2 the test name, 4 the form number, 5 PFRelQuest
  // and 6 PFSounds. 12 and 16 are the group descriptions, 22 opens the first MASTER record and 24
  // holds its value. 27 is the second record's question, and 32 and 33 are the point and the
  // penalty. There are seven sections in all: the head, two GROUPS, one GROUPQ, two MASTER and one
  // POINTS.
  return {"<PROFILES>",
          "  <PFName>" + name + "</PFName>",
          "  <PFTestName>Unit 1</PFTestName>",
          "  <PFTestID></PFTestID>",
          "  <PFFormNo>33004</PFFormNo>",
          "  <PFRelQuest>2</PFRelQuest>",
          "  <PFSounds>True</PFSounds>",
          "  <PFDefExpFmt>-1</PFDefExpFmt>",
          "  <PFUseQuotes>False</PFUseQuotes>",
          "  <OddLbls>ABCDEF</OddLbls>",
          "  <GROUPS>",
          "    <PGGroupNo>1</PGGroupNo>",
          "    <PGDesc>Overall Group</PGDesc>",
          "  </GROUPS>",
          "  <GROUPS>",
          "    <PGGroupNo>2</PGGroupNo>",
          "    <PGDesc>Fractions &amp; ratios</PGDesc>",
          "  </GROUPS>",
          "  <GROUPQ>",
          "    <PGQQuestion>1</PGQQuestion>",
          "    <PGQGroups>(1,2)</PGQGroups>",
          "  </GROUPQ>",
          "  <MASTER>",
          "    <PMQuestion>1</PMQuestion>",
          "    <PMValue>A</PMValue>",
          "  </MASTER>",
          "  <MASTER>",
          "    <PMQuestion>2</PMQuestion>",
          "    <PMValue></PMValue>",
          "  </MASTER>",
          "  <POINTS>",
          "    <PVQuestion>1</PVQuestion>",
          "    <PVValue>1.5</PVValue>",
          "    <PVPenalty>0.25</PVPenalty>",
          "  </POINTS>",
          "</PROFILES>"};
}

Strings TestSetFile(int details) {
  // Tests rely on these indexes: 5 is DSModifyDate, and 8 to 14 are the first DATADETAIL record,
  // with DDStdID at 12. Each further record adds seven lines before the closing tag.
  Strings lines{"<DATASETS>",
                "  <DSType>TEST</DSType>",
                "  <DSName>Period 3</DSName>",
                "  <PFNo>4</PFNo>",
                "  <DSNumQuest>2</DSNumQuest>",
                "  <DSModifyDate>12/16/2026</DSModifyDate>",
                "  <DSTestName>Unit 1</DSTestName>",
                "  <DSTestID>U1</DSTestID>"};
  for (int i = 1; i <= details; ++i) {
    std::string q = std::to_string(i);
    Strings record{"  <DATADETAIL>",
                   "    <DDQuestion>" + q + "</DDQuestion>",
                   "    <DDValue>B</DDValue>",
                   "    <DDRecNo>1</DDRecNo>",
                   "    <DDStdID>1234</DDStdID>",
                   "    <DDPoints>1</DDPoints>",
                   "  </DATADETAIL>"};
    lines.insert(lines.end(), record.begin(), record.end());
  }
  lines.push_back("</DATASETS>");
  return lines;
}

Strings Without(Strings lines, const std::string &part) {
  std::erase_if(lines, [&](const std::string &l) { return l.find(part) != std::string::npos; });
  return lines;
}

// This is the prompt shown for a failed section: the section name, the failure text and the
// question, separated by CR LF.
std::string Message(const std::string &section, const std::string &failure) {
  return "Error encountered while loading file (" + section + " section) with message\r\n" + failure +
         "\r\nDo you want to continue loading?";
}
} // namespace

TEST_F(SectionReader, AProfileFileLoadsUnderTheNextNumber) {
  // Profile 4 already exists, so the loaded profile becomes 5 and every record row is given 5.
  Db.Exec("insert into Profiles (PFNo, PFName) values (4, 'Existing')");
  TWalkResult r = Load(ProfileFile());
  EXPECT_EQ(Prompts.Messages(), Strings{});
  EXPECT_EQ(r.HeadsRead, 1);
  // One head plus six records make the seven sections.
  EXPECT_EQ(r.SectionsFound, 7);
  // An empty tag stores an empty string (PFTestID is ''), and a missing tag leaves NULL
  // (EvenLbls). True and False in logical columns become 1 and 0.
  EXPECT_EQ(Rows("select PFNo || ',' || PFName || ',' || PFTestName || ',' || quote(PFTestID) || ',' || PFFormNo || ','"
                 " || PFRelQuest || ',' || PFSounds || ',' || PFDefExpFmt || ',' || PFUseQuotes || ',' || OddLbls"
                 " || ',' || quote(EvenLbls) as r from Profiles where PFNo = 5"),
            "5,Algebra,Unit 1,'',33004,2,1,-1,0,ABCDEF,NULL");
  // "&amp;" in the description is stored as "&".
  EXPECT_EQ(Rows("select PGProfile || ',' || PGGroupNo || ',' || PGDesc as r from Groups"),
            "5,1,Overall Group|5,2,Fractions & ratios");
  EXPECT_EQ(Rows("select PGQProfile || ',' || PGQQuestion || ',' || PGQGroups as r from GroupQ"), "5,1,(1,2)");
  // The empty PMValue of question 2 is stored as an empty string, not NULL.
  EXPECT_EQ(Rows("select PMProfile || ',' || PMQuestion || ',' || quote(PMValue) as r from Master"), "5,1,'A'|5,2,''");
  EXPECT_EQ(Rows("select PVProfile || ',' || PVQuestion || ',' || PVValue || ',' || PVPenalty as r from Points"),
            "5,1,1.5,0.25");
  // PVValue is stored as a real, not as text.
  EXPECT_EQ(Db.Scalar("select typeof(PVValue) from Points"), "real");

  // The same file again is a second profile of the same name.
  Load(ProfileFile());
  // Profile numbers are not taken from the file, so each load adds a profile with the next number.
  EXPECT_EQ(Rows("select PFNo || PFName as r from Profiles order by PFNo"), "4Existing|5Algebra|6Algebra");
  EXPECT_EQ(Db.Scalar("select count(*) from Groups where PGProfile = 6"), "2");
}

TEST_F(SectionReader, TrueAndFalseAreBooleansOnlyInTheHeadsLogicalColumns) {
  Strings file = ProfileFile();
  file[2] = "  <PFTestName>True</PFTestName>"; // a text column keeps the word
  file[6] = "  <PFSounds>tRUE</PFSounds>";     // any case
  file[12] = "    <PGDesc>FALSE</PGDesc>";     // records bind text
  Load(file);
  // The logical column PFSounds stores the integer 1 from "tRUE", while the text column keeps
  // "True" and the record's "FALSE" stays a word.
  EXPECT_EQ(Db.Scalar("select PFTestName || ',' || PFSounds || ',' || typeof(PFSounds) from Profiles"),
            "True,1,integer");
  EXPECT_EQ(Db.Scalar("select PGDesc from Groups where PGGroupNo = 1"), "FALSE");
}

TEST_F(SectionReader, TagNamesMatchColumnsInAnyCase) {
  Strings file = ProfileFile();
  // The open tag, the close tag and the column name may each differ in case and still match.
  file[1] = "  <pfname>lower</PFNAME>";
  file[2] = "  <PfTestName>mixed</pftestname>";
  Load(file);
  EXPECT_EQ(Prompts.Messages(), Strings{});
  EXPECT_EQ(Db.Scalar("select PFName || ',' || PFTestName from Profiles"), "lower,mixed");
}

TEST_F(SectionReader, ValuesLoseALeadingBlankOrBangAndDecodeEntities) {
  Strings file = ProfileFile();
  file[2] = "  <PFTestName> spaced</PFTestName>";
  file[4] = "  <PFFormNo>!33004</PFFormNo>";
  file[12] = "    <PGDesc>&lt;b&gt; &#65;&#x41;&nbsp;</PGDesc>";
  file[16] = "    <PGDesc> </PGDesc>"; // a record value of one blank reads as empty
  // A leading blank or "!" is dropped from a value. The decimal and hex character references both
  // give "A", and "&nbsp;" gives a trailing blank.
  Load(file);
  EXPECT_EQ(Db.Scalar("select PFTestName || ',' || PFFormNo from Profiles"), "spaced,33004");
  EXPECT_EQ(Rows("select quote(PGDesc) as r from Groups order by PGGroupNo"), "'<b> AA '|''");
}

TEST_F(SectionReader, ABlankHeadValueLeavesTheColumnEmpty) {
  Strings file = ProfileFile();
  // In a head, a value of one blank leaves the column NULL, whereas the same value in a record
  // stores an empty string.
  file[2] = "  <PFTestName> </PFTestName>";
  Load(file);
  EXPECT_EQ(Db.Scalar("select quote(PFTestName) || ',' || PFFormNo from Profiles"), "NULL,33004");
}

TEST_F(SectionReader, AProfileEndingAfterGroupQLoads) {
  Strings file = ProfileFile();
  // Removing from index 22 up to the last line keeps the closing PROFILES tag.
  file.erase(file.begin() + 22, file.end() - 1); // no MASTER and no POINTS
  TWalkResult r = Load(file);
  EXPECT_EQ(Prompts.Messages(), Strings{});
  EXPECT_EQ(r.SectionsFailed, 0);
  EXPECT_EQ(Db.Scalar("select count(*) from GroupQ"), "1");
  EXPECT_EQ(Db.Scalar("select count(*) from Master"), "0");
}

TEST_F(SectionReader, CommentsAndTextOutsideSectionsAreSkipped) {
  Strings file = ProfileFile();
  // A comment before the head, an empty comment between records and text after the last section
  // are all passed over without a prompt.
  file.insert(file.begin(), "<!-- written by hand -->");
  file.insert(file.begin() + 15, "<!---->"); // between two GROUPS records
  file.push_back("trailing text");
  Load(file);
  EXPECT_EQ(Prompts.Messages(), Strings{});
  EXPECT_EQ(Db.Scalar("select count(*) from Groups"), "2");
}

TEST_F(SectionReader, ATestSetLoadsWithNewNumbersAndDetailRowsInOrder) {
  // DSID 2 and DDID 10 already exist, so the set becomes 3 and its details become 11 and 12, in
  // the order of the file.
  Db.Exec("insert into DataSets (DSID, DSType) values (2, 'OTHER')");
  Db.Exec("insert into DataDetail (DDID, DSID) values (10, 2)");
  Load(TestSetFile(2), TestSetFileFormat());
  EXPECT_EQ(Prompts.Messages(), Strings{});
  // The month/day/year date is stored in year-month-day form. PFNo keeps the file's 4, as it is
  // not a number the loader assigns.
  EXPECT_EQ(Db.Scalar("select DSID || ',' || DSType || ',' || DSName || ',' || PFNo || ',' || DSNumQuest || ','"
                      " || DSModifyDate || ',' || DSTestName || ',' || DSTestID from DataSets where DSID = 3"),
            "3,TEST,Period 3,4,2,2026-12-16,Unit 1,U1");
  EXPECT_EQ(Rows("select DDID || ',' || DSID || ',' || DDQuestion || ',' || DDValue || ',' || DDRecNo || ',' ||"
                 " DDStdID || ',' || DDPoints as r from DataDetail where DSID = 3 order by DDID"),
            "11,3,1,B,1,1234,1|12,3,2,B,1,1234,1");
}

TEST_F(SectionReader, ATestSetWithoutDetailRecordsStillInsertsItsRow) {
  // With no DATADETAIL records the head is still read and its row is inserted as number 1.
  TWalkResult r = Load(TestSetFile(0), TestSetFileFormat());
  EXPECT_EQ(Prompts.Messages(), Strings{});
  EXPECT_EQ(r.HeadsRead, 1);
  EXPECT_EQ(Db.Scalar("select DSID || DSName from DataSets"), "1Period 3");
}

TEST_F(SectionReader, NumbersTheProgramAssignsCannotComeFromTheFile) {
  Strings file = TestSetFile(1);
  // The first insert shifts the lines by one, so DDID and DSID land inside the DATADETAIL record.
  // All three tags are read without a prompt and their values are ignored, so the set and the
  // detail are both numbered 1.
  file.insert(file.begin() + 1, "  <DSID>77</DSID>");
  file.insert(file.begin() + 10, "    <DDID>55</DDID>");
  file.insert(file.begin() + 11, "    <DSID>66</DSID>");
  Load(file, TestSetFileFormat());
  EXPECT_EQ(Prompts.Messages(), Strings{});
  EXPECT_EQ(Db.Scalar("select DSID from DataSets"), "1");
  EXPECT_EQ(Db.Scalar("select DDID || ',' || DSID || ',' || DDValue from DataDetail"), "1,1,B");
}

TEST_F(SectionReader, RecordsBeforeAnyHeadGetTheNumberZero) {
  // Records with no head before them are inserted with number 0, and no profile row is made.
  Load({"<MASTER>", "    <PMQuestion>1</PMQuestion>", "    <PMValue>C</PMValue>", "  </MASTER>"});
  EXPECT_EQ(Db.Scalar("select PMProfile || PMValue from Master"), "0C");
  EXPECT_EQ(Db.Scalar("select count(*) from Profiles"), "0");
}

TEST_F(SectionReader, ATagNamingNoColumnFailsItsSectionBeforeAnyStatement) {
  // The second record of the first profile fails; the user goes on.
  Strings file = ProfileFile("First");
  // The tag name is read up to the first blank and upper-cased, giving PMQUESTION). It names no
  // column, so the record fails before any statement runs, and the Master table still exists
  // afterwards.
  file[27] = "    <PMQuestion) values(1); drop table Master; -->2</PMQuestion>";
  Prompts.Answer(TMsgResult::Yes);
  TWalkResult r = Load(file);
  std::string bad = "PMQUESTION)";
  EXPECT_EQ(Prompts.Messages(),
            Strings{Message("Master", "The tag <" + bad + "> names no column of the table Master.")});
  // The failure is shown as an error message.
  EXPECT_EQ(Prompts.Records().at(0).Kind, TMsgKind::Error);
  EXPECT_EQ(r.SectionsFailed, 1);
  // Answering Yes carries on: one section failed, the first MASTER record still loads, and so does
  // POINTS after it.
  EXPECT_FALSE(r.Stopped);
  EXPECT_TRUE(Db.Conn.HasTable("Master"));
  EXPECT_EQ(Db.Scalar("select count(*) from Master"), "1");
  EXPECT_EQ(Db.Scalar("select count(*) from Points"), "1"); // the walk went on after the failed record
}

// A file is loaded whole or not at all: stopping keeps nothing of it, not
// even the profile read before the failure, and says so.
TEST_F(SectionReader, NoStopsTheLoadAndKeepsNothingOfTheFile) {
  // The second profile's PFTestID line becomes an unknown tag. Answering No stops the load and
  // adds the stopped message, and the first profile, loaded before the failure, is removed too.
  Strings file = ProfileFile("First");
  Strings second = ProfileFile("Second");
  second[3] = "  <PFColour>red</PFColour>";
  file.insert(file.end(), second.begin(), second.end());
  Prompts.Answer(TMsgResult::No);
  TWalkResult r = Load(file);
  EXPECT_EQ(Prompts.Messages(),
            (Strings{Message("Profiles", "The tag <PFCOLOUR> names no column of the table Profiles."),
                     "Loading was stopped: nothing from the file \"test file\" was loaded."}));
  EXPECT_TRUE(r.Stopped);
  for (const char *table : {"Profiles", "Groups", "GroupQ", "Master", "Points"})
    EXPECT_EQ(Db.Scalar(std::string("select count(*) from ") + table), "0") << table;
}

// Values are converted by their column's type; one that does not convert
// fails its section like an unknown tag, and loading goes on when asked to.
TEST_F(SectionReader, AValueThatDoesNotSuitItsColumnFailsItsSection) {
  // A comma as decimal separator and "-Infinity" are not numbers, a day the month does not have is
  // not a date, and "12a" is not a whole number.
  struct Case {
    // testSet picks the test-set file and format, and line is the index replaced. section is the
    // name in the message, which for test sets differs from the table, and table is the one that
    // must stay empty.
    bool testSet;
    size_t line;
    std::string text, section, failure, table;
  } cases[] = {
      {false, 5, "  <PFRelQuest>abc</PFRelQuest>", "Profiles", "\"abc\" of <PFRELQUEST> is not a whole number",
       "Profiles"},
      {false, 6, "  <PFSounds>Yes</PFSounds>", "Profiles", "\"Yes\" of <PFSOUNDS> is neither True nor False",
       "Profiles"},
      {false, 32, "    <PVValue>1,5</PVValue>", "Points", "\"1,5\" of <PVVALUE> is not a number", "Points"},
      {false, 33, "    <PVPenalty>-Infinity</PVPenalty>", "Points", "\"-Infinity\" of <PVPENALTY> is not a number",
       "Points"},
      {true, 5, "  <DSModifyDate>someday</DSModifyDate>", "DataSet", "\"someday\" of <DSMODIFYDATE> is not a date",
       "DataSets"},
      {true, 5, "  <DSModifyDate>2/30/2026</DSModifyDate>", "DataSet", "\"2/30/2026\" of <DSMODIFYDATE> is not a date",
       "DataSets"},
      {true, 12, "    <DDStdID>12a</DDStdID>", "Detail Data", "\"12a\" of <DDSTDID> is not a whole number",
       "DataDetail"},
  };
  // Each case empties its table and uses fresh prompts, so only its own message and rows count.
  // The failing head or record is the only one of its table in the file, so the table stays at
  // zero rows.
  for (const auto &c : cases) {
    Db.Exec("delete from " + c.table);
    Strings file = c.testSet ? TestSetFile(1) : ProfileFile();
    file.at(c.line) = c.text;
    TScriptedPrompts prompts;
    prompts.Answer(TMsgResult::Yes);
    std::string content;
    for (const auto &line : file) content += StringToHex(line) + "\r\n";
    LoadExchangeContent(content, "test file", c.testSet ? TestSetFileFormat() : ProfileFileFormat(), Db.Conn, prompts);
    EXPECT_EQ(prompts.Messages(), Strings{Message(c.section, "The value " + c.failure + ".")}) << c.text;
    EXPECT_EQ(Db.Scalar("select count(*) from " + c.table), "0") << c.text;
  }
}

// A student ID no answer sheet can hold is refused with its line, not cut
// short later in every output; nine digits and leading zeros are fine.
TEST_F(SectionReader, AStudentIdNoSheetCanHoldFailsItsRecordNamingTheLine) {
  struct Case {
    std::string id, failure;
  } cases[] = {
      {"1234567890", "Line 13: the student ID 1234567890 has more than 9 digits, more than any answer sheet holds."},
      {"-17", "Line 13: the student ID -17 is below 0."},
      {"123456789", ""},
      {"000001234", ""},
  };
  for (const auto &c : cases) {
    Db.Exec("delete from DataSets");
    Db.Exec("delete from DataDetail");
    Strings file = TestSetFile(2);
    file.at(12) = "    <DDStdID>" + c.id + "</DDStdID>";
    TScriptedPrompts prompts;
    prompts.Answer(TMsgResult::Yes);
    std::string content;
    for (const auto &line : file) content += StringToHex(line) + "\r\n";
    LoadExchangeContent(content, "test file", TestSetFileFormat(), Db.Conn, prompts);
    EXPECT_EQ(prompts.Messages(), c.failure.empty() ? Strings{} : Strings{Message("Detail Data", c.failure)}) << c.id;
    // A refused ID fails only its own record, so the second detail still loads and one row
    // remains.
    EXPECT_EQ(Db.Scalar("select count(*) from DataDetail"), c.failure.empty() ? "2" : "1") << c.id;
  }
}

TEST_F(SectionReader, ValuesAreStoredAsTheirColumnsType) {
  Strings set = TestSetFile(1);
  // A day.month.year date with dots is read as well and stored in year-month-day form.
  set[5] = "  <DSModifyDate>16.12.2026</DSModifyDate>";
  Load(set, TestSetFileFormat());
  Load(ProfileFile());
  EXPECT_EQ(Prompts.Messages(), Strings{});
  EXPECT_EQ(Db.Scalar("select DSModifyDate || typeof(PFNo) || typeof(DSNumQuest) from DataSets"),
            "2026-12-16integerinteger");
  // DDStdID is stored as an integer and DDPoints as text, each following its column.
  EXPECT_EQ(Db.Scalar("select typeof(DDStdID) || typeof(DDPoints) from DataDetail"), "integertext");
  EXPECT_EQ(Db.Scalar("select typeof(PFRelQuest) || typeof(PFSounds) || typeof(PFFormNo) from Profiles"),
            "integerintegertext");
}

TEST_F(SectionReader, RecordsOfAFailedHeadAreNotGivenToTheNextProfile) {
  Strings file = ProfileFile("Broken");
  // Broken's head fails on the unknown tag. Its records are skipped without further prompts and
  // are not given to Good.
  file[3] = "  <PFColour>red</PFColour>";
  Strings good = ProfileFile("Good");
  // Removing indexes 10 to 17 drops both GROUPS records, so any Groups row would have to be
  // Broken's.
  good.erase(good.begin() + 10, good.begin() + 18); // Good has no groups
  file.insert(file.end(), good.begin(), good.end());
  Prompts.Answer(TMsgResult::Yes);
  Load(file);
  EXPECT_EQ(Prompts.Messages().size(), 1u);
  EXPECT_EQ(Rows("select PFNo || PFName as r from Profiles"), "1Good");
  EXPECT_EQ(Db.Scalar("select count(*) from Groups"), "0"); // Broken's groups were not inserted
  EXPECT_EQ(Db.Scalar("select count(*) from Master"), "2"); // Good's own records
}

TEST_F(SectionReader, TheStoresRefusalIsShownWithItsText) {
  // The trigger refuses every POINTS row.
  Db.Exec("create trigger NoPoints before insert on Points begin select raise(abort, 'points refused'); end");
  Prompts.Answer(TMsgResult::Yes);
  Load(ProfileFile());
  ASSERT_EQ(Prompts.Messages().size(), 1u);
  // The message carries the store's own text after the usual prefix, and the sections before
  // POINTS stay inserted.
  EXPECT_EQ(Prompts.Messages()[0].rfind("Error encountered while loading file (Points section) with message\r\n", 0),
            0u);
  EXPECT_NE(Prompts.Messages()[0].find("points refused"), std::string::npos);
  EXPECT_EQ(Db.Scalar("select count(*) from Master"), "2");
}

TEST_F(SectionReader, AFileEndingInsideARecordFailsThatRecord) {
  Strings file = TestSetFile(2);
  // TestSetFile(2) has 23 lines. Dropping three cuts the second record after DDStdID, before
  // DDPoints and its closing tag.
  file.resize(file.size() - 3); // cut inside the second record
  Prompts.Answer(TMsgResult::Yes);
  Load(file, TestSetFileFormat());
  EXPECT_EQ(Prompts.Messages(), Strings{Message("Detail Data", "The file ends inside the section.")});
  EXPECT_EQ(Db.Scalar("select count(*) from DataDetail"), "1");
}

TEST_F(SectionReader, NonHexLinesAreLostOneLineAtATime) {
  std::string content;
  for (const auto &line : ProfileFile()) content += StringToHex(line) + "\r\n";
  size_t at = content.find(StringToHex("  <PFTestName>"));
  // Replacing the first four hex characters of the line spoils its decoding. The line is dropped
  // with no prompt, PFTestName stays NULL and the rest of the file loads.
  content.replace(at, 4, "zz"); // the test name line no longer decodes
  LoadExchangeContent(content, "f.pff", ProfileFileFormat(), Db.Conn, Prompts);
  EXPECT_EQ(Prompts.Messages(), Strings{});
  EXPECT_EQ(Db.Scalar("select quote(PFTestName) || PFFormNo from Profiles"), "NULL33004");
  EXPECT_EQ(Db.Scalar("select count(*) from Points"), "1");
}

TEST_F(SectionReader, AFileWithNothingToReadSaysSoAndInsertsNothing) {
  // No line decodes to a section, so a single message names the file and nothing is inserted.
  LoadExchangeContent("this is not a profile file\r\nat all\r\n", "notes.pff", ProfileFileFormat(), Db.Conn, Prompts);
  EXPECT_EQ(Prompts.Messages(),
            Strings{"The file \"notes.pff\" holds no profile data that can be read. It may be damaged or of another "
                    "kind. Nothing was loaded."});
  EXPECT_EQ(Db.Scalar("select count(*) from Profiles"), "0");
}

TEST_F(SectionReader, AValueHoldingAnAngleBracketFailsItsRecordAndKeepsEarlierRows) {
  // "<" opens tags inside the value, which shifts the items: the reader
  // takes one of them for a field and gives this record up.
  Strings file = ProfileFile();
  file[24] = "    <PMValue>a<b>c<d>e</PMValue>";
  Prompts.Answer(TMsgResult::Yes);
  TWalkResult r = Load(file);
  // Only the tag opened inside the value that is named D is reported. The record fails, yet
  // Stopped stays false.
  EXPECT_EQ(Prompts.Messages(), Strings{Message("Master", "The tag <D> names no column of the table Master.")});
  EXPECT_FALSE(r.Stopped);
  // Rows read before the failed record are kept.
  EXPECT_EQ(Db.Scalar("select count(*) from Groups"), "2");
  EXPECT_EQ(Rows("select PMQuestion || quote(PMValue) as r from Master"), "2''"); // the next record still loads
  EXPECT_EQ(Db.Scalar("select count(*) from Points"), "1");
}
