#include "CsvRows.h"
#include "LengthText.h"
#include "PdfReading.h"
#include "PlannedCuts.h"
#include "PlannerProgram.h"
#include "SpreadsheetText.h"

namespace {

// The rows of a --buy-out file under its header, fields as written.
std::vector<std::vector<std::string>> buyRows(const std::string& csv)
{
    std::vector<std::vector<std::string>> rows;
    readCsvRows(csv, [&](CsvRow& row) { rows.push_back(row.fields); });
    EXPECT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), (std::vector<std::string>{"dimension", "length", "count", "cost_each", "cost"}));
    rows.erase(rows.begin());
    return rows;
}

// Bought stock with costs, a rack without, and a dimension whose stock has
// no cost (its name one a spreadsheet would run as a formula).
const std::string kCutList = "A,2 x 4,40,3\nB,2 x 4,30,4\nC,=flat,20,5\n";
const std::string kStock = "dimension,length,count,cost\n"
                           "2 x 4,96,,4.25\n"
                           "2 x 4,144,,5.5\n"
                           "2 x 4,50,2,\n"
                           "=flat,72,,\n";

}  // namespace

// Per dimension and stock length, the order counts the plan's bought bars
// (not its rack bars) and costs what their stock costs; the summary and
// the sheet's first page give the same list.
TEST_F(PlannerProgram, TheBuyListIsWhatThePlanBuys)
{
    write("cuts.csv", kCutList);
    write("stock.csv", kStock);
    const Run result = run({"cuts.csv", "--stock-file", "stock.csv", "--json", "plan.json", "--buy-out", "buy.csv",
                            "-o", "plan.pdf", "-q"});
    ASSERT_EQ(result.status, 0) << result.err;
    verifiedJson("plan.json", linesOf(kCutList));

    std::map<std::pair<std::string, double>, long long> bought;  // by dimension and stock length
    std::map<std::string, double> cost;                          // of the priced dimension's bought bars
    long long bars = 0;
    const nlohmann::json plan = nlohmann::json::parse(readFile(folder / "plan.json"));
    for (const nlohmann::json& dimension : plan["dimensions"])
        for (const nlohmann::json& bar : dimension["bars"])
            if (!bar["fromRack"].get<bool>()) {
                ++bought[{dimension["dimension"], bar["stockLength"]}], ++bars;
                for (const nlohmann::json& type : dimension["stock"])
                    if (type["length"] == bar["stockLength"] && dimension["dimension"] == "2 x 4")
                        cost[dimension["dimension"]] += type["cost"].get<double>();
            }

    std::map<std::pair<std::string, double>, long long> ordered;
    std::map<std::string, double> orderedCost;
    for (const std::vector<std::string>& row : buyRows(readFile(folder / "buy.csv"))) {
        ASSERT_EQ(row.size(), 5u);
        const std::string dimension = fromSpreadsheet(row[0]);
        const long long count = std::stoll(row[2]);
        ordered[{dimension, readLength(row[1]).value.value().nearestDouble()}] += count;
        if (dimension == "=flat") {
            EXPECT_EQ(row[0], "'=flat");
            EXPECT_EQ(row[3], "");  // no cost given
            EXPECT_EQ(row[4], "");
            continue;
        }
        const Rational each = readAmount(row[3]).value.value();
        EXPECT_EQ(readAmount(row[4]).value.value().nearestDouble(), each.nearestDouble() * double(count));
        orderedCost[dimension] += readAmount(row[4]).value.value().nearestDouble();
    }
    EXPECT_EQ(ordered, bought);
    EXPECT_EQ(orderedCost, cost);

    const std::string total =
        "Total: " + std::to_string(bars) + " bars, cost " + numberText(cost["2 x 4"]) + " (of the costs given)";
    EXPECT_NE(result.out.find("To buy:\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(total), std::string::npos) << result.out;
    const std::string firstPage = pdftotext(folder / "plan.pdf").substr(0, pdftotext(folder / "plan.pdf").find('\f'));
    for (const std::string& text : {std::string("To buy"), std::string("not given"), numberText(cost["2 x 4"])})
        EXPECT_NE(firstPage.find(text), std::string::npos) << text << " in\n" << firstPage;
}

// Stock all from the rack: nothing to buy, an order of no rows.
TEST_F(PlannerProgram, NothingIsBoughtFromTheRack)
{
    write("cuts.csv", "A,2 x 4,40,3\n");
    write("stock.csv", "2 x 4,96,2\n2 x 4,48,1,0\n");
    const Run result = run({"cuts.csv", "--stock-file", "stock.csv", "--buy-out", "buy.csv", "-o", "plan.pdf", "-q"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(buyRows(readFile(folder / "buy.csv")).empty());
    EXPECT_NE(result.out.find("To buy: nothing; every bar is from the rack"), std::string::npos) << result.out;
    EXPECT_NE(pdftotext(folder / "plan.pdf").find("Nothing: every bar is from the rack."), std::string::npos);
}
