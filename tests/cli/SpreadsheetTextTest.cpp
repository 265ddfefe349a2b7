#include "SpreadsheetText.h"
#include "PlannerProgram.h"

#include <nlohmann/json.hpp>

#include <map>

namespace {

TEST(SpreadsheetText, TextThatASpreadsheetWouldRunGetsAQuote)
{
    const std::pair<std::string, std::string> cases[] = {
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
        {"+1", "'+1"},
        {"-5", "'-5"},
        {"@cmd", "'@cmd"},
        {"\t=1", "'\t=1"},
        {"\r=1", "'\r=1"},
        {"'=1", "''=1"},  // dropping one quote gives it back
        {"''@x", "'''@x"},
        {"'quoted'", "'quoted'"},
        {"'", "'"},
        {"", ""},
        {"A=B", "A=B"},
        {" =1", " =1"},
        {"2 x 4", "2 x 4"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(spreadsheetSafe(text), written) << text;
        EXPECT_EQ(fromSpreadsheet(written), text) << written;
    }
}

// The plan's CSV and the rack file quote the text of names, and numbers
// stay numbers.
TEST_F(PlannerProgram, TheCsvOutputsQuoteFormulasInNames)
{
    write("cuts.csv", "=SUM(A1),+d,10,1\n-5,@d,20,1\n");
    const Run result = run({"cuts.csv", "--csv", "plan.csv", "--offcuts-out", "rack.csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(folder / "plan.csv"),
              "dimension,bar,stock_length,stock_length_text,cut,part_number,length,length_text,line\n"
              "'+d,1,288,\"288\"\"\",1,'=SUM(A1),10,\"10\"\"\",1\n"
              "'@d,1,288,\"288\"\"\",1,'-5,20,\"20\"\"\",2\n");
    EXPECT_EQ(readFile(folder / "rack.csv"), "dimension,length,id\n'+d,\"278\"\"\",R1\n'@d,\"268\"\"\",R2\n");
}

// What one job writes to the rack, the next reads back as the same rack,
// names a spreadsheet would run or a reader would skip as a comment
// included.
TEST_F(PlannerProgram, ARackFileReadsBackAsTheSameRack)
{
    write("cuts.csv", "P1,=d,10,1\nP2,#4 rebar,20,1\nP3,''-x,30,1\n");
    ASSERT_EQ(run({"cuts.csv", "--offcuts-out", "rack.csv"}).status, 0);
    write("next.csv", "Q1,=d,5,1\nQ2,#4 rebar,5,1\nQ3,''-x,5,1\n");
    const Run next = run({"next.csv", "--stock-file", "rack.csv", "--json", "plan.json"});
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.err.find("warning"), std::string::npos) << next.err;
    const nlohmann::json plan = nlohmann::json::parse(readFile(folder / "plan.json"));
    const std::map<std::string, double> rack = {{"=d", 278}, {"#4 rebar", 268}, {"'-x", 258}};
    ASSERT_EQ(plan["dimensions"].size(), rack.size());
    for (const nlohmann::json& dimension : plan["dimensions"]) {
        const std::string name = dimension["dimension"].get<std::string>();
        ASSERT_EQ(rack.count(name), 1u) << name;
        EXPECT_EQ(dimension["stock"].size(), 1u) << name;
        EXPECT_EQ(dimension["stock"][0]["length"].get<double>(), rack.at(name)) << name;
        EXPECT_FALSE(dimension["defaultStock"].get<bool>()) << name;
    }
}

}  // namespace
