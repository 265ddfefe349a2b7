#pragma once

// What a cut report shows, whoever planned it: per dimension a section of
// bars, each cut from a stock of its own length, drawn to one scale, and a
// summary of the dimension's parts. The caller decides every length's text
// (its own notation and unit); the report draws lengths to scale and
// prints the texts it is given. Texts are UTF-8. Plain values, tied to
// neither planner's model: the window and tilsa-plan fill them from their
// own plans.

#include <string>
#include <vector>

// The window's report looks as it always has. The shop sheet (tilsa-plan's)
// adds a header and a footer to every page, marks pieces with their part
// numbers, never shortens a part number and lists stocks as ranges.
enum class ReportLook { window, shopSheet };

struct ReportPart {
    std::string partNumber;
    std::string lengthText;
    long long quantity = 0;
    std::vector<int> stockNumbers;  // of the stocks that hold its pieces; any order, repeats allowed
};

struct ReportBar {
    double stockLength;                 // to scale
    std::string stockLengthText;        // above the bar, followed by " total"
    std::vector<double> cuts;           // to scale, in cut order
    std::vector<std::string> cutTexts;  // per cut, printed with it
    std::vector<int> cutParts;          // per cut, its part's index in the section's parts; -1: none
    // The stocks, numbered from 1 in plan order, that this drawing stands
    // for: one, or several equal bars drawn once.
    std::vector<int> stockNumbers;
    // The shop sheet's: what is left at the bar's end ("offcut 37 1/4\""),
    // in the leftover when it fits there, else under the bar's end; empty
    // in the window's report, which says "WASTE" where there is room.
    std::string endText{};
    bool keep = false;      // the leftover is an offcut to keep: a fill of its own
    bool fromRack = false;  // "from the rack" under the stock label
    std::string rackId{};   // of a bar from the rack: "from the rack: R17"
};

// A row of the shop sheet's stop list: a piece length, set on the saw's
// stop once for every piece of that length.
struct ReportStop {
    std::string lengthText;
    long long pieces = 0;
    std::vector<int> stockNumbers;  // of the stocks it is cut from; any order, repeats allowed
};

struct ReportSection {
    std::string dimension;
    std::string stockText;   // follows the dimension in the subtitle, as in " (288\")"
    std::string note;        // a line under the subtitle, or empty
    double scaleLength = 0;  // the length that spans the drawing width: the longest bar's
    std::vector<ReportBar> bars;
    double kerf = 0;                // drawn between cuts, in the unit of the lengths
    double trim = 0;                // drawn at the start of every bar
    std::vector<ReportPart> parts;  // the rows of the summary, in order
    std::vector<ReportStop> stops;  // the shop sheet's stop list, in order; none in the window's report
};

// A table of the whole job on the shop sheet's first page, under the
// title: what to buy, the pieces a partial plan leaves out. Texts are
// UTF-8, a row's cells one per column.
struct ReportTable {
    std::string title;
    std::vector<std::string> headers;
    std::vector<bool> numeric;  // per column: right-aligned
    std::vector<std::vector<std::string>> rows;
    bool totalRow = false;  // the last row sums up the others: bold, under a rule
    std::string emptyText;  // in place of the header and rows when there are none
};

struct Report {
    ReportLook look = ReportLook::window;
    std::vector<ReportSection> sections;
    std::vector<ReportTable> frontTables;  // the shop sheet's
    // In the shop sheet's header: where the cut list came from and the day.
    std::string source;
    std::string date;
};

// The whole report as PDF bytes: per section an A4 section with a title,
// every bar to scale, its stop list where it has one and the summary of
// its parts. No sections give a
// single page that says there is nothing to cut. The shop sheet prints in
// the fonts of `fonts` (see ReportFonts.h), the window's report in
// Helvetica.
struct RenderedReport {
    bool rendered = false;
    std::string bytes;
    std::string failure;  // why not, in words for the user
    // What the user should know of a report that was written: a font that
    // could not be loaded, a character printed as its code point. Each
    // once, in words for the user.
    std::vector<std::string> warnings;
};
// The TrueType fonts of the shop sheet (see ReportFonts.h).
struct FontFiles {
    std::string name;  // for the warnings, "DejaVu Sans"
    std::string regular, bold;
};
// DejaVu Sans, from Debian's fonts-dejavu-core.
extern const FontFiles kDejaVuSans;
RenderedReport renderReport(const Report& report, const FontFiles& fonts = kDejaVuSans);

// A length as the window's report prints a stock length: whole inches as
// an integer (288), others with up to three decimals (95.5).
std::string stockLengthText(double inches);
