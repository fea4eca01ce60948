#pragma once
// What the page headers of every report share: the title line, rows of
// labels and values, the edition's logo and the optional picture.
#include "TReportCanvas.h"

#include <cstdint>
#include <string>
#include <vector>

// Top margin 0.25, the title centred in Arial 18, two new lines, Arial 14
// and one more new line: the cursor is where the label rows begin.
void BeginReportHeader(TReportCanvas &c, const std::string &title);

// One header row: a label right-aligned ending at 2.2 with its value from
// 2.25, optionally a second pair ending at 6.75 with its value from 6.8;
// then a new line. A value too long for the room up to the next text (or
// leftValueEnd, when given) is made smaller or cut.
void ReportHeaderRow(TReportCanvas &c, const std::string &leftLabel, const std::string &leftValue,
                     const std::string &rightLabel = "", const std::string &rightValue = "", double leftValueEnd = 0);

// The picture file of the reports: its bytes when the trimmed name ends in
// .BMP or .JPG (any case) and the file holds a picture, otherwise nothing.
std::vector<uint8_t> LoadReportPicture(const std::string &fileName);

// The edition's logo as a PNG picture.
std::vector<uint8_t> EditionLogoPng(bool mainEdition);

// An ISO date in the short date format of the user's regional settings;
// other text as it is.
std::string ReportDateText(const std::string &isoDate);
