#include "StockDiagram.h"

#include "ReportFonts.h"
#include "ReportText.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr float kLabelSize = 8;            // of the lengths under the cells
constexpr float kLabelDrop = 15;           // from the bar's bottom to their baseline
constexpr float kIdSize = 8;               // of the IDs in the cells' bubbles
constexpr float kBubbleRadius = 12;        // of the window's bubbles, and the least of the shop sheet's
constexpr float kWidestBubbleRadius = 17;  // the shop sheet's, well inside the bar
constexpr float kMinKerfWidth = 0.75f;
constexpr float kMinTrimWidth = 3;
constexpr float kHatchSpacing = 3;
constexpr float kWasteWordSize = 7;
constexpr float kEndTextSize = 7;  // the shop sheet's words for the leftover
// From the leftover's left edge to the end text beside it under the bar,
// so that it reads apart from the last cut's length.
constexpr float kEndTextGap = 2;
constexpr float kTotalSize = 9;    // of the stock length over the bar
constexpr float kTooLongSize = 9;  // of "TOO LONG" in a bar its pieces overrun

// The stock label: its lines' size and spacing, and the width it may take
// in the label column.
constexpr float kStockLabelSize = 10;
constexpr float kStockLabelFirst = 15;  // below the bar's top
constexpr float kStockLabelLeading = 13;
constexpr float kStockLabelWidth = kLabelColumn - 4;
// The lowest baseline under the bar's top that the usual step leaves room
// for, clear of the next stock's stock length.
constexpr float kStockLabelLowest = 67;

// The PDF library writes no coordinate beyond this and mangles infinite
// ones into a broken page, which a piece typed as 1e300 inches would give.
// A coordinate derived from a length stays within it; anything that far out
// is off the page either way.
constexpr float kFarthestPoint = 32767;

// Below the bar, the usual step leaves this much room above the next
// stock's dimension line, and less above its total label.
constexpr float kRoomBelowBar = 29;
constexpr float kRoomAboveTotalLabel = 20;

const Paint kOutline{std::nullopt, 0.0f, 2};
const Paint kBubble{1.0f, 0.0f, 1};
const Paint kKerf{0.25f, std::nullopt, 1};
const Paint kTrimGround{0.85f, std::nullopt, 1};
const Paint kHatch{std::nullopt, 0.35f, 0.5f};
const Paint kWaste{0.8f, 0.6f, 1};
const Paint kKeep{0.55f, 0.0f, 1.5f};  // an offcut to keep: darker, outlined as a piece
const Paint kSeparator{std::nullopt, 0.5f, 1};
const Paint kLeader{std::nullopt, 0.35f, 0.5f};
const Paint kCalloutBubble{1.0f, 0.0f, 0.75f};
const Paint kDimensionLine{std::nullopt, 0.3f, 0.5f};

float toPoints(double points)
{
    return static_cast<float>(std::clamp(points, double{-kFarthestPoint}, double{kFarthestPoint}));
}

float pointsOf(const ReportLayout& layout, double length) { return toPoints(length * layout.pointsPerUnit); }

std::vector<std::string> stockLabel(const ReportLayout& layout, const ReportBar& bar)
{
    const std::vector<int>& stockNumbers = bar.stockNumbers;
    std::vector<std::string> lines;
    if (stockNumbers.size() == 1) {
        lines.push_back("Stock " + std::to_string(stockNumbers[0]));
    } else {
        lines = wrappedText(layout.regularFont, kStockLabelSize, "Stocks " + numberRanges(stockNumbers, ", "),
                            kStockLabelWidth, ",");
        lines.push_back(shownText(layout, "\u00D7 " + std::to_string(stockNumbers.size())));
    }
    // The rack bar's ID after "from the rack: ", or on lines of its own
    // where the column is too narrow for both.
    const std::string rack = "from the rack" + (bar.rackId.empty() ? "" : ": " + shownText(layout, bar.rackId));
    if (bar.fromRack && textWidth(layout.regularFont, kStockLabelSize, rack) <= kStockLabelWidth) {
        lines.push_back(rack);
    } else if (bar.fromRack) {
        lines.push_back("from the rack:");
        for (const std::string& line :
             wrappedText(layout.regularFont, kStockLabelSize, shownText(layout, bar.rackId), kStockLabelWidth, "-/"))
            lines.push_back(line);
    }
    return lines;
}

float stockLabelBaseline(std::size_t line) { return kStockLabelFirst + kStockLabelLeading * static_cast<float>(line); }

std::string totalText(const ReportLayout& layout, const ReportBar& bar)
{
    return shownText(layout, bar.stockLengthText) + " total";
}

// A bubble in a cell: the window's are all alike; the shop sheet's grow
// with the mark they hold, whose type shrinks where the widest would not
// hold it.
struct Bubble {
    float radius, textSize;
};
Bubble bubbleFor(const ReportLayout& layout, const std::string& id)
{
    if (layout.look == ReportLook::window)
        return {kBubbleRadius, kIdSize};
    constexpr float kPadding = 3;
    const float room = 2 * (kWidestBubbleRadius - kPadding);
    const float width = textWidth(layout.regularFont, kIdSize, id);
    const float size = width > room ? kIdSize * room / width : kIdSize;
    return {std::clamp(width * size / kIdSize / 2 + kPadding, kBubbleRadius, kWidestBubbleRadius), size};
}

struct Cell {
    float x, width;
    float centre() const { return x + width / 2; }
};

// What the drawing leaves of the bar after the last cell.
Cell leftoverOf(const ReportLayout& layout, const ReportBar& bar, const std::vector<Cell>& cells)
{
    const float x =
        std::min(cells.empty() ? barLeft(layout) + pointsOf(layout, layout.trim) : cells.back().x + cells.back().width,
                 kFarthestPoint);
    return {x, std::max(0.0f, barLeft(layout) + pointsOf(layout, bar.stockLength) - x)};
}

// The cells of the cuts left to right from the bar's left edge after the
// trim, a kerf apart, as drawn.
std::vector<Cell> cellsOf(const ReportLayout& layout, const std::vector<double>& cuts)
{
    std::vector<Cell> cells;
    const float kerfWidth = pointsOf(layout, layout.kerf);
    float pieceX = barLeft(layout) + pointsOf(layout, layout.trim);
    for (double cut : cuts) {
        const float width = pointsOf(layout, cut);
        cells.push_back({pieceX, width});
        pieceX = std::min(pieceX + width + (cells.size() < cuts.size() ? kerfWidth : 0.0f), kFarthestPoint);
    }
    return cells;
}

std::vector<StockMarks::Run> runsOf(const ReportLayout& layout, const std::vector<double>& cuts,
                                    const StockMarks& marks, bool joinEqualCuts)
{
    std::vector<StockMarks::Run> runs;
    for (std::size_t j = 0; j < cuts.size(); ++j) {
        if (marks.inCell[j])
            continue;
        StockMarks::Run* last = runs.empty() ? nullptr : &runs.back();
        if (joinEqualCuts && last && last->first + last->count == j && cuts[last->first] == cuts[j] &&
            marks.ids[last->first] == marks.ids[j]) {
            ++last->count;
            continue;
        }
        runs.push_back({j, 1, marks.ids[j], marks.lengths[j]});
    }
    for (StockMarks::Run& run : runs)
        if (run.count > 1)
            run.label += shownText(layout, " \u00D7" + std::to_string(run.count));
    return runs;
}

float runAnchor(const std::vector<Cell>& cells, const StockMarks::Run& run)
{
    const Cell& last = cells[run.first + run.count - 1];
    return (cells[run.first].x + last.x + last.width) / 2;
}

// The end text's callout, when it has one, comes after the cuts': its
// leader starts in the middle of the leftover.
struct EndCallout {
    float anchorX;
    std::string text;
};

CalloutPlan placeRuns(const ReportLayout& layout, const std::vector<Cell>& cells, std::vector<StockMarks::Run>& runs,
                      const std::optional<EndCallout>& end, const std::vector<Span>& keepClear, float minX,
                      float textSize)
{
    const float maxX = layout.pageWidth - layout.margin;
    std::vector<CalloutRequest> requests;
    for (StockMarks::Run& run : runs) {
        // A length too long for the page (nobody cuts 1e300 inches) is cut short.
        run.label = fittedText(layout.regularFont, textSize, run.label, maxX - minX);
        requests.push_back({runAnchor(cells, run), textWidth(layout.regularFont, textSize, run.id),
                            textWidth(layout.regularFont, textSize, run.label)});
    }
    if (end)
        requests.push_back({end->anchorX, 0, textWidth(layout.regularFont, textSize, end->text), true});
    return placeCallouts(requests, keepClear, minX, maxX, textSize);
}

// Every cut a callout of its own where they fit, in smaller text if need
// be; else runs of equal cuts share one.
void placeCalloutsOf(const ReportLayout& layout, const ReportBar& bar, const std::vector<Cell>& cells,
                     const std::optional<EndCallout>& end, const std::vector<Span>& cellLabels, float minX,
                     StockMarks& marks)
{
    for (const bool joinEqualCuts : {false, true}) {
        for (const float textSize : {7.0f, 6.0f}) {
            marks.runs = runsOf(layout, bar.cuts, marks, joinEqualCuts);
            marks.callouts = placeRuns(layout, cells, marks.runs, end, cellLabels, minX, textSize);
            if (!marks.callouts.crowded)
                return;
        }
    }
}

// The room below the usual step that the callouts need above the next
// stock: above its dimension line, and above its total label where they
// come that far left.
float calloutRoom(const ReportLayout& layout, const ReportBar& bar, const CalloutPlan& callouts)
{
    const float depth = -callouts.depth;
    const float totalLabelEnd = barLeft(layout) + textWidth(layout.regularFont, kTotalSize, totalText(layout, bar));
    const bool overTotalLabel = std::any_of(callouts.callouts.begin(), callouts.callouts.end(),
                                            [&](const Callout& c) { return c.x - c.halfWidth < totalLabelEnd + 2; });
    return std::max(0.0f, depth - (overTotalLabel ? kRoomAboveTotalLabel : kRoomBelowBar));
}

void drawLabel(const ReportLayout& layout, const StockMarks& marks, float barTop)
{
    for (std::size_t line = 0; line < marks.label.size(); ++line)
        showText(layout, layout.regularFont, kStockLabelSize, layout.margin, barTop - stockLabelBaseline(line),
                 marks.label[line]);
}

// A cut's cell, the separator after it where the saw takes no kerf, and its
// marks when they go in the cell. The window's first cell has the bar
// outline's heavier border.
void drawCell(const ReportLayout& layout, const StockMarks& marks, const std::vector<Cell>& cells, std::size_t j,
              float barTop)
{
    HPDF_Page page = layout.page;
    const Cell& cell = cells[j];
    const float barBottom = barTop - kBarHeight;
    const bool heavier = layout.look == ReportLook::window && j == 0;
    paintRectangle(page, cell.x, barBottom, cell.width, kBarHeight, {0.95f, 0.0f, heavier ? 2.0f : 1.0f});

    if (j + 1 < cells.size() && layout.kerf == 0) {
        setPaint(page, kSeparator);
        HPDF_Page_MoveTo(page, cell.x + cell.width, barBottom);
        HPDF_Page_LineTo(page, cell.x + cell.width, barTop);
        HPDF_Page_Stroke(page);
    }
    if (!marks.inCell[j])
        return;

    const float barMidY = barTop - kBarHeight / 2;
    const Bubble bubble = bubbleFor(layout, marks.ids[j]);
    setPaint(page, kBubble);
    HPDF_Page_Circle(page, cell.centre(), barMidY, bubble.radius);
    paintPath(page, kBubble);
    showCentredText(layout, layout.regularFont, bubble.textSize, cell.centre(), barMidY - 3 * bubble.textSize / kIdSize,
                    marks.ids[j]);
    showCentredText(layout, layout.regularFont, kLabelSize, cell.centre(), barBottom - kLabelDrop, marks.lengths[j]);
}

// The kerf between cuts, dark and never thinner than a hairline, over the
// edges of the cells beside it.
void drawKerfs(const ReportLayout& layout, const std::vector<Cell>& cells, float barBottom)
{
    for (std::size_t j = 0; layout.kerf > 0 && j + 1 < cells.size(); ++j) {
        const float left = cells[j].x + cells[j].width, right = cells[j + 1].x;
        const float width = std::max(right - left, kMinKerfWidth);
        paintRectangle(layout.page, (left + right - width) / 2, barBottom, width, kBarHeight, kKerf);
    }
}

// The trim at the start of the bar, hatched, and wide enough to be seen
// over the first cell's edge.
void drawTrim(const ReportLayout& layout, float barBottom)
{
    if (layout.trim <= 0)
        return;
    HPDF_Page page = layout.page;
    const float x = barLeft(layout);
    const float width = std::max(pointsOf(layout, layout.trim), kMinTrimWidth);
    paintRectangle(page, x, barBottom, width, kBarHeight, kTrimGround);
    // Lines rising at 45 degrees, each cut to the rectangle.
    setPaint(page, kHatch);
    for (float start = -kBarHeight; start < width; start += kHatchSpacing) {
        const float low = std::max(0.0f, -start), high = std::min(kBarHeight, width - start);
        if (low >= high)
            continue;
        HPDF_Page_MoveTo(page, x + start + low, barBottom + low);
        HPDF_Page_LineTo(page, x + start + high, barBottom + high);
    }
    HPDF_Page_Stroke(page);
}

// What is left of the stock after the trim, the cuts and the kerfs between
// them, by the bar rule: in the window's report grey, with "WASTE" where
// there is room; in the shop sheet with its end text, and a fill of its
// own for an offcut to keep.
void drawLeftover(const ReportLayout& layout, const ReportBar& bar, const StockMarks& marks,
                  const std::vector<Cell>& cells, float barTop)
{
    const Cell leftover = leftoverOf(layout, bar, cells);
    const float barBottom = barTop - kBarHeight;
    if (layout.look == ReportLook::shopSheet) {
        if (leftover.width > 0)
            paintRectangle(layout.page, leftover.x, barBottom, leftover.width, kBarHeight, bar.keep ? kKeep : kWaste);
        if (marks.endPlace == StockMarks::EndPlace::leftover)
            showCentredText(layout, layout.regularFont, kEndTextSize, leftover.centre(), barTop - kBarHeight / 2 - 2,
                            marks.endText, bar.keep ? 1.0f : 0.2f);
        else if (marks.endPlace == StockMarks::EndPlace::pastTheEnd)
            showText(layout, layout.regularFont, kEndTextSize, marks.endX, barBottom - kLabelDrop, marks.endText);
        return;
    }
    // The window's: as wide as the waste's length, by the bar rule.
    double usedLength = layout.trim;
    for (std::size_t j = 0; j < bar.cuts.size(); ++j)
        usedLength += j == 0 ? bar.cuts[j] : layout.kerf + bar.cuts[j];
    const double wasteLength = bar.stockLength - usedLength;
    if (wasteLength <= 0.1)
        return;
    const float wasteWidth = pointsOf(layout, wasteLength);
    paintRectangle(layout.page, leftover.x, barBottom, wasteWidth, kBarHeight, kWaste);
    // A fixed 12 points left of the centre, and only where the whole word
    // lies inside the cell: the cell's grey says "waste" anyway.
    const float wordX = leftover.x + wasteWidth / 2 - 12;
    if (wordX >= leftover.x &&
        wordX + textWidth(layout.regularFont, kWasteWordSize, "WASTE") <= leftover.x + wasteWidth)
        showText(layout, layout.regularFont, kWasteWordSize, wordX, barTop - kBarHeight / 2 - 2, "WASTE", 0.4f);
}

void drawCallouts(const ReportLayout& layout, const ReportBar& bar, const std::vector<Cell>& cells,
                  const StockMarks& marks, float barBottom)
{
    HPDF_Page page = layout.page;
    const CalloutPlan& plan = marks.callouts;

    setPaint(page, kLeader);
    for (std::size_t k = 0; k < marks.runs.size(); ++k) {
        const StockMarks::Run& run = marks.runs[k];
        const Callout& callout = plan.callouts[k];
        float leaderStart = barBottom;
        if (run.count > 1) {
            // A bracket under the run of equal cuts that the callout stands for.
            const Cell& last = cells[run.first + run.count - 1];
            leaderStart = barBottom - 2.5f;
            HPDF_Page_MoveTo(page, cells[run.first].x, barBottom);
            HPDF_Page_LineTo(page, cells[run.first].x, leaderStart);
            HPDF_Page_LineTo(page, last.x + last.width, leaderStart);
            HPDF_Page_LineTo(page, last.x + last.width, barBottom);
        }
        HPDF_Page_MoveTo(page, runAnchor(cells, run), leaderStart);
        HPDF_Page_LineTo(page, callout.x, barBottom - kFanDepth);
        HPDF_Page_LineTo(page, callout.x, barBottom + callout.top);
    }
    // The end text's callout has no bubble: its text hangs at the leader's
    // end, on the line of the other callouts' lengths.
    const bool endCallout = marks.endPlace == StockMarks::EndPlace::callout;
    if (endCallout) {
        const Callout& callout = plan.callouts.back();
        HPDF_Page_MoveTo(page, leftoverOf(layout, bar, cells).centre(), barBottom);
        HPDF_Page_LineTo(page, callout.x, barBottom - kFanDepth);
        HPDF_Page_LineTo(page, callout.x, barBottom + labelBaseline(plan, callout) + plan.textSize);
    }
    HPDF_Page_Stroke(page);
    if (endCallout)
        showCentredText(layout, layout.regularFont, plan.textSize, plan.callouts.back().x,
                        barBottom + labelBaseline(plan, plan.callouts.back()), marks.endText);

    for (std::size_t k = 0; k < marks.runs.size(); ++k) {
        const Callout& callout = plan.callouts[k];
        setPaint(page, kCalloutBubble);
        HPDF_Page_Circle(page, callout.x, barBottom + callout.top - plan.radius, plan.radius);
        paintPath(page, kCalloutBubble);
        showCentredText(layout, layout.regularFont, plan.textSize, callout.x, barBottom + idBaseline(plan, callout),
                        marks.runs[k].id);
        showCentredText(layout, layout.regularFont, plan.textSize, callout.x, barBottom + labelBaseline(plan, callout),
                        marks.runs[k].label);
    }
}

// The bar rule as the planner sums it: c1 + (K + c2) + ... <= L - T, so
// that no planned bar that holds is marked.
bool holdsItsCuts(const ReportLayout& layout, const ReportBar& bar)
{
    double used = 0;
    for (std::size_t j = 0; j < bar.cuts.size(); ++j)
        used = j == 0 ? bar.cuts[j] : used + (layout.kerf + bar.cuts[j]);
    return used <= bar.stockLength - layout.trim;
}

// A bar whose pieces do not fit it (the window gives a piece longer than
// the stock a stock of its own) is drawn clipped to the page's margins,
// from beginTooLong to endTooLong, and then marked: "TOO LONG" at the
// bar's right end and the overhang in red.
void beginTooLong(const ReportLayout& layout)
{
    HPDF_Page_GSave(layout.page);
    HPDF_Page_Rectangle(layout.page, layout.margin, 0, layout.pageWidth - 2 * layout.margin, layout.pageHeight);
    HPDF_Page_Clip(layout.page);
    HPDF_Page_EndPath(layout.page);
}

void endTooLong(const ReportLayout& layout, const ReportBar& bar, const std::vector<Cell>& cells, float barTop)
{
    HPDF_Page page = layout.page;
    HPDF_Page_GRestore(page);
    const float barEnd = barLeft(layout) + static_cast<float>(bar.stockLength) * layout.pointsPerUnit;
    const float overhangEnd = std::min(cells.back().x + cells.back().width, layout.pageWidth - layout.margin);
    if (overhangEnd > barEnd) {
        HPDF_Page_SetRGBFill(page, 0.9f, 0.2f, 0.15f);
        HPDF_Page_SetRGBStroke(page, 0.6f, 0, 0);
        HPDF_Page_SetLineWidth(page, 1);
        HPDF_Page_Rectangle(page, barEnd, barTop - kBarHeight, overhangEnd - barEnd, kBarHeight);
        HPDF_Page_FillStroke(page);
    }
    const char* word = "TOO LONG";
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, layout.boldFont, kTooLongSize);
    HPDF_Page_SetRGBFill(page, 0.75f, 0, 0);
    HPDF_Page_TextOut(page, barEnd - 4 - textWidth(layout.boldFont, kTooLongSize, word), barTop - 12, word);
    HPDF_Page_EndText(page);
}

// The stock length above the bar, over a dimension line with a tick at
// either end.
void drawTotal(const ReportLayout& layout, const ReportBar& bar, float barTop)
{
    HPDF_Page page = layout.page;
    const float barX = barLeft(layout);
    const float barWidth = static_cast<float>(bar.stockLength) * layout.pointsPerUnit;
    showText(layout, layout.regularFont, kTotalSize, barX, barTop + 10, totalText(layout, bar));

    setPaint(page, kDimensionLine);
    HPDF_Page_MoveTo(page, barX, barTop + 5);
    HPDF_Page_LineTo(page, barX + barWidth, barTop + 5);
    HPDF_Page_MoveTo(page, barX, barTop + 2);
    HPDF_Page_LineTo(page, barX, barTop + 8);
    HPDF_Page_MoveTo(page, barX + barWidth, barTop + 2);
    HPDF_Page_LineTo(page, barX + barWidth, barTop + 8);
    HPDF_Page_Stroke(page);
}

}  // namespace

StockMarks markStock(const ReportLayout& layout, const ReportBar& bar, const std::vector<std::string>& pieceIds)
{
    StockMarks marks;
    marks.label = stockLabel(layout, bar);
    marks.ids = pieceIds;
    const std::vector<Cell> cells = cellsOf(layout, bar.cuts);

    std::vector<Span> cellLabels;
    for (std::size_t j = 0; j < bar.cuts.size(); ++j) {
        marks.lengths.push_back(shownText(layout, bar.cutTexts[j]));
        const float labelWidth = textWidth(layout.regularFont, kLabelSize, marks.lengths[j]);
        const bool fits =
            cells[j].width >= 2 * bubbleFor(layout, pieceIds[j]).radius && labelWidth <= cells[j].width - 1;
        marks.inCell.push_back(fits);
        if (fits)
            cellLabels.push_back({cells[j].centre() - labelWidth / 2, cells[j].centre() + labelWidth / 2});
    }

    // The end text takes what room the cuts leave it, never theirs.
    std::optional<EndCallout> endCallout;
    if (!bar.endText.empty()) {
        marks.endText = shownText(layout, bar.endText);
        const Cell leftover = leftoverOf(layout, bar, cells);
        const float width = textWidth(layout.regularFont, kEndTextSize, marks.endText);
        marks.endX = leftover.x + kEndTextGap;
        if (width + 4 <= leftover.width) {
            marks.endPlace = StockMarks::EndPlace::leftover;
        } else if (marks.endX + width <= layout.pageWidth - layout.margin) {
            marks.endPlace = StockMarks::EndPlace::pastTheEnd;
            cellLabels.push_back({marks.endX, marks.endX + width});
        } else {
            marks.endPlace = StockMarks::EndPlace::callout;
            endCallout = EndCallout{leftover.centre(), marks.endText};
        }
    }

    // A label that runs on below the bar keeps the callouts to the bar's side.
    const float labelDepth = stockLabelBaseline(marks.label.size() - 1);
    const float labelExtra = std::max(0.0f, labelDepth - kStockLabelLowest);
    if (!endCallout && std::find(marks.inCell.begin(), marks.inCell.end(), false) == marks.inCell.end()) {
        marks.extraHeight = labelExtra;
        return marks;
    }
    const float minX = labelDepth + 3 > kBarHeight ? barLeft(layout) : layout.margin;
    placeCalloutsOf(layout, bar, cells, endCallout, cellLabels, minX, marks);
    marks.extraHeight = std::max(calloutRoom(layout, bar, marks.callouts), labelExtra);
    return marks;
}

void drawStock(ReportLayout& layout, const ReportBar& bar, const StockMarks& marks)
{
    const float barTop = layout.cursorY;
    const float barBottom = barTop - kBarHeight;
    const std::vector<Cell> cells = cellsOf(layout, bar.cuts);
    const bool tooLong = !cells.empty() && !holdsItsCuts(layout, bar);

    drawLabel(layout, marks, barTop);
    paintRectangle(layout.page, barLeft(layout), barBottom, static_cast<float>(bar.stockLength) * layout.pointsPerUnit,
                   kBarHeight, kOutline);
    if (tooLong)
        beginTooLong(layout);
    for (std::size_t j = 0; j < cells.size(); ++j)
        drawCell(layout, marks, cells, j, barTop);
    drawKerfs(layout, cells, barBottom);
    drawTrim(layout, barBottom);
    drawLeftover(layout, bar, marks, cells, barTop);
    if (!marks.callouts.callouts.empty())
        drawCallouts(layout, bar, cells, marks, barBottom);
    if (tooLong)
        endTooLong(layout, bar, cells, barTop);
    drawTotal(layout, bar, barTop);

    layout.cursorY -= kStockStep + marks.extraHeight;
}
