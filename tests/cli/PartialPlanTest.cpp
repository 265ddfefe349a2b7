#include "CsvRows.h"
#include "LengthText.h"
#include "PdfReading.h"
#include "PlannerProgram.h"
#include "SpreadsheetText.h"

#include <filesystem>

namespace {

// Two 96" bars on the rack cannot hold the steel: the longest pieces go in
// first. The oak is bought as needed, and planned whole.
const std::string kCutList = "S1,steel,40,3\nS2,steel,30,3\nS3,steel,12,2\nO1,oak,30,4\n";
const std::string kStock = "steel,96,2\noak,96\n";

// A cut-list file's lines by number, as verifiedJson takes them.
std::map<int, std::pair<Rational, long long>> cutListLines(const std::string& csv)
{
    std::map<int, std::pair<Rational, long long>> lines;
    readCsvRows(csv, [&](CsvRow& row) {
        if (row.fields[0] != "part number")
            lines[row.line] = {readLength(row.fields[2]).value.value(), std::stoll(row.fields[3])};
    });
    return lines;
}

}  // namespace

// --partial writes the plan of what the stock holds, verified on the pieces
// it holds, names the rest on the sheet and in a cut list that plans once
// there is stock, and ends with status 4; without it, the stock is short
// and nothing is written.
TEST_F(PlannerProgram, APartialPlanHoldsWhatTheStockCanAndListsTheRest)
{
    write("cuts.csv", kCutList);
    write("stock.csv", kStock);
    const Run refused = run({"cuts.csv", "--stock-file", "stock.csv", "--json", "plan.json", "-q"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "plan.json"));

    const Run partial = run({"cuts.csv", "--stock-file", "stock.csv", "--json", "plan.json", "-o", "plan.pdf",
                             "--partial", "--left-out", "left.csv", "-q"});
    ASSERT_EQ(partial.status, 4) << partial.err;

    // The pieces left out, by cut-list line; the plan holds the others.
    const std::string leftCsv = readFile(folder / "left.csv");
    std::map<int, std::pair<Rational, long long>> planned = linesOf(kCutList);
    std::vector<std::string> leftParts;
    long long leftLength = 0;
    const nlohmann::json plan = nlohmann::json::parse(readFile(folder / "plan.json"));
    for (const nlohmann::json& left : plan["leftOut"]) {
        planned[left["line"]].second -= left["quantity"].get<long long>();
        leftParts.push_back(left["partNumber"]);
        leftLength += left["length"].get<long long>() * left["quantity"].get<long long>();
    }
    ASSERT_FALSE(leftParts.empty());
    for (auto at = planned.begin(); at != planned.end();)
        at = at->second.second == 0 ? planned.erase(at) : std::next(at);
    EXPECT_EQ(verifiedJson("plan.json", planned), (std::map<std::string, std::size_t>{{"steel", 2}, {"oak", 2}}));
    EXPECT_EQ(plan["dimensions"][0]["partial"], true);
    EXPECT_EQ(plan["dimensions"][0]["optimal"], false);  // which pieces is not proven
    // Longest first leaves out 2 x 30" (40 40 12 | 40 30 12); the most the
    // rack holds leaves 40" and 12" (30 30 30 | 40 40 12).
    EXPECT_GE(leftLength, 52);
    EXPECT_LE(leftLength, 60);

    const std::string sheet = pdftotext(folder / "plan.pdf");
    const std::string firstPage = sheet.substr(0, sheet.find('\f'));
    EXPECT_NE(firstPage.find("PARTIAL: these pieces are not planned"), std::string::npos) << firstPage;
    for (const std::string& part : leftParts)
        EXPECT_NE(firstPage.find(part), std::string::npos) << part;
    EXPECT_NE(partial.out.find("PARTIAL: these pieces are not planned:\n"), std::string::npos) << partial.out;

    // Read back as a cut list, with stock bought for it.
    const Run rest = run({"left.csv", "--stock", "steel=96", "--json", "rest.json", "-q"});
    ASSERT_EQ(rest.status, 0) << rest.err;
    long long restLength = 0;
    for (const auto& [line, piece] : cutListLines(leftCsv))
        restLength += piece.first.numerator() * piece.second;
    EXPECT_EQ(restLength, leftLength);
    EXPECT_EQ(verifiedJson("rest.json", cutListLines(leftCsv)).count("steel"), 1u);
}
