#include "SpreadsheetText.h"
#include "PlannerProgram.h"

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
    for (const auto& [text, written] : cases)
        EXPECT_EQ(spreadsheetSafe(text), written) << text;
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
    EXPECT_EQ(readFile(folder / "rack.csv"), "dimension,length,count\n'+d,\"278\"\"\",1\n'@d,\"268\"\"\",1\n");
}

}  // namespace
