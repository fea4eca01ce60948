// The report files besides PDF: the web page parsed, the workbook and the
// rich-text document opened by LibreOffice, the format list and its rules.
#include "ReportFiles.h"
#include "EUserError.h"
#include "OfficeText.h"
#include "PdfTestPages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
// Two pages: a right-aligned label with its value, a shaded box, a bold
// number, a centred title and a text with characters beyond ASCII.
TReportDoc SampleDoc() {
  TReportDoc doc(8.5, 11);
  TReportPage &p1 = doc.NewPage();
  p1.Text(4.25, 0.5, "Test Summary Report", {"Arial", 18}, TTextAlign::Center);
  // Right-aligned at 2.2, so the label ends just before its value at 2.25; its trailing space is
  // expected back in the HTML.
  p1.Text(2.2, 1.0, "Ttl Points: ", {"Arial", 14}, TTextAlign::Right);
  p1.Text(2.25, 1.0, "6.5", {"Arial", 14});
  p1.Rectangle(0.25, 2.0, 1.25, 2.2, TPen{}, 0xE6E6E6);
  p1.Text(0.3, 2.15, "04567", {"Arial", 10});
  p1.Text(1.3, 2.15, "69.2%", {"Arial", 10, true});
  TReportPage &p2 = doc.NewPage();
  // The ampersand and angle brackets must be escaped in HTML and come back unchanged, and "ë" lies
  // beyond ASCII.
  p2.Text(0.3, 2.15, "Zoë & <Ann>", {"Arial", 10});
  p2.Line(0.25, 2.2, 4.25, 2.2);
  return doc;
}

// Drops carriage returns and turns newlines and tabs into spaces, so "Ttl\r\nPoints" becomes "Ttl
// Points" and text split over lines still matches.
std::string Flat(std::string s) {
  std::string out;
  for (char c : s) {
    if (c == '\r') continue;
    out += (c == '\n' || c == '\t') ? ' ' : c;
  }
  return out;
}
} // namespace

TEST(ReportFiles, HtmlParsesAndHoldsEveryTextOnItsPage) {
  QTemporaryDir dir;
  std::string path = dir.filePath("r.html").toStdString();
  WriteReportHtml(SampleDoc(), path);
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  std::vector<std::vector<std::string>> pages;
  // depthOfText is the depth of the open element with class "t", or -1 outside one; text counts
  // only while it is set, so text in elements nested inside it counts too.
  int svgShapes = 0, depthOfText = -1, depth = 0;
  while (!xml.atEnd()) {
    auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      QString cls = xml.attributes().value("class").toString();
      if (cls == "page") pages.emplace_back();
      if (cls == "t") depthOfText = depth;
      // The sample draws one Rectangle and one Line, hence two shapes.
      if (xml.name() == QLatin1String("rect") || xml.name() == QLatin1String("line")) ++svgShapes;
    } else if (token == QXmlStreamReader::EndElement) {
      // Checked before depth drops, since depthOfText was recorded at the depth the element opened
      // with.
      if (depth == depthOfText) depthOfText = -1;
      --depth;
    } else if (token == QXmlStreamReader::Characters && depthOfText >= 0) {
      pages.back().push_back(xml.text().toString().toStdString());
    }
  }
  // A parse error would mean the page is not well-formed XML.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"Test Summary Report", "Ttl Points: ", "6.5", "04567", "69.2%"}));
  EXPECT_EQ(pages[1], std::vector<std::string>{"Zoë & <Ann>"});
  EXPECT_EQ(svgShapes, 2);
}

TEST(ReportFiles, WorkbookAndRichTextOpenInLibreOffice) {
  if (!OfficeAvailable()) GTEST_SKIP() << "LibreOffice is not installed";
  QTemporaryDir dir;
  std::string xlsx = dir.filePath("r.xlsx").toStdString(), rtf = dir.filePath("r.rtf").toStdString();
  WriteReportXlsx(SampleDoc(), xlsx);
  WriteReportRtf(SampleDoc(), rtf);
  // The first sheet: the label and its value side by side on one row, the
  // ID and the percentage on another, all as the report printed them.
  std::string csv = ReadFileText(OfficeConvert(xlsx, "csv", "csv"));
  EXPECT_NE(csv.find("Test Summary Report"), std::string::npos) << csv;
  // CSV separates neighbouring cells with a comma, so this finds the label and its value in
  // adjacent cells of one row, with the space kept.
  EXPECT_NE(csv.find("Ttl Points: ,6.5"), std::string::npos) << csv;
  EXPECT_NE(csv.find("04567,69.2%"), std::string::npos) << csv;
  std::string pdf = OfficeConvert(rtf, "pdf", "pdf");
  ASSERT_FALSE(pdf.empty()) << "LibreOffice could not open the .rtf";
  ASSERT_EQ(PdfPageCount(pdf), 2);
  // Both pages are joined and flattened, so a phrase broken over lines in the PDF still matches.
  std::string text = Flat(PdfPageText(pdf, 0) + " " + PdfPageText(pdf, 1));
  for (const char *expected : {"Test Summary Report", "Ttl Points:", "6.5", "04567", "69.2%", "Zoë & <Ann>"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in: " << text;
}

TEST(ReportFiles, FormatsByExtensionAndUnwritableFiles) {
  // Format is an index into ReportFileFormats(), or -1 for an unknown or missing extension; ".HTM"
  // shows that the match ignores case.
  struct {
    std::string File;
    int Format;
  } cases[] = {{"a.pdf", 0}, {"a.HTM", 1}, {"b/a.html", 1}, {"a.xlsx", 2}, {"a.rtf", 3}, {"a.txt", -1}, {"a", -1}};
  for (const auto &c : cases) EXPECT_EQ(ReportFormatOfFile(c.File), c.Format) << c.File;
  // Entry 1 writes ".html", although ".htm" is also recognised.
  EXPECT_EQ(ReportFileFormats()[1].Extension(), ".html");
  // These 28 characters cover exactly the PDF entry and the semicolon that separates it from the
  // next one.
  EXPECT_EQ(ReportFileFilter().substr(0, 28), "Adobe Acrobat (PDF) (*.pdf);");
  TReportDoc doc = SampleDoc();
  // An unknown extension is refused with a user error.
  EXPECT_THROW(WriteReportFile(doc, "/tmp/report.doc"), EUserError);
  for (const char *ext : {".pdf", ".html", ".xlsx", ".rtf"}) {
    try {
      WriteReportFile(doc, std::string("/nonexistent-folder/r") + ext);
      ADD_FAILURE() << ext << " was reported as written";
    } catch (const EUserError &e) {
      EXPECT_NE(std::string(e.what()).find("Cannot write the file"), std::string::npos) << e.what();
    }
  }
}
