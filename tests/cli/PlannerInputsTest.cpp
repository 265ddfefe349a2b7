#include "PdfReading.h"
#include "PlannerProgram.h"

#include <chrono>
#include <filesystem>

namespace {

// What is no cut list, or one past a limit, is refused at once with one
// message, unread past what shows it: a device that never ends, an endless
// pipe, the program itself, a file of 2 GiB (sparse: it takes no disk).
TEST_F(PlannerProgram, RefusesAtOnceWhatIsNoCutListOrPassesALimit)
{
    write("cuts.csv", "A,d,10,1\n");
    write("huge.csv", "");
    std::filesystem::resize_file(folder / "huge.csv", std::uintmax_t{2} << 30);
    struct Case {
        std::string command;  // run by sh in the folder
        std::string err;
    };
    const std::string plan = TILSA_PLAN;
    const Case cases[] = {
        {"exec '" + plan + "' /dev/zero", "tilsa-plan: /dev/zero: not a text file: NUL bytes in its first 4 KiB\n"},
        {"exec '" + plan + "' cuts.csv --stock-file /dev/zero",
         "tilsa-plan: /dev/zero: not a text file: NUL bytes in its first 4 KiB\n"},
        {"exec '" + plan + "' '" + plan + "'",
         "tilsa-plan: " + plan + ": not a text file: it starts as an ELF executable\n"},
        {"exec '" + plan + "' huge.csv", "tilsa-plan: huge.csv: more than 1 GiB, the most an input file may be\n"},
        {"yes A | tr -d '\\n' | '" + plan + "' -",
         "tilsa-plan: standard input:1: a line longer than 64 KiB, the most a line may be\n"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        Process program({"sh", "-c", c.command}, options());
        const Run result = finished(program.wait(std::chrono::seconds(60)));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.command;
        EXPECT_EQ(result.status, 2) << c.command;
        EXPECT_EQ(result.err, c.err) << c.command;
    }
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv", "huge.csv"}));
}

TEST_F(PlannerProgram, SaysTwentyErrorsOfAFileAndCountsTheRest)
{
    std::string cutList;
    for (int k = 0; k < 1254; ++k)
        cutList += "A,d,ten,1\n";
    write("cuts.csv", cutList);
    const Run result = run({"cuts.csv", "--json", "plan.json"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 21);
    EXPECT_EQ(result.err.rfind("tilsa-plan: cuts.csv:1: length \"ten\": ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("\ntilsa-plan: cuts.csv:20: length \"ten\": "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("\ntilsa-plan: cuts.csv: and 1,234 more\n"), std::string::npos) << result.err;
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv"}));
}

// A cut list says its units in a column or in the length's header, and
// is saved in UTF-16: the plan is of the lengths it means.
TEST_F(PlannerProgram, PlansTheLengthsAFileMeansInItsUnitsAndEncoding)
{
    const std::string cutList = "Part,Dimension,Length,Qty,Units\nA,d,2450,2,mm\nB,d,100,1,cm\nC,d,600,1,\n";
    std::string utf16 = "\xFF\xFE";
    for (char c : cutList)
        utf16 += std::string{c, '\0'};
    write("cuts.csv", utf16);
    write("stock.csv", "Dimension;Length (m);Count\nd;6;2\n");
    const Run result = run({"cuts.csv", "--stock-file", "stock.csv", "--units", "mm", "--json", "plan.json"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(verifiedJson("plan.json", {{2, {2450, 2}}, {3, {1000, 1}}, {4, {600, 1}}}),
              (std::map<std::string, std::size_t>{{"d", 2}}));
}

// Two dimensions with a kerf and keep each from the stock file are planned
// as two runs with those options would plan them; the sheet heads each with
// its own; a dimension given two kerfs is refused at the second.
TEST_F(PlannerProgram, EachDimensionIsPlannedWithItsOwnSawSettings)
{
    const std::string cutList = "S1,steel,23.5,7\nS2,steel,11.75,5\nO1,oak,30,5\nO2,oak,17.25,6\n";
    write("cuts.csv", cutList);
    write("both.csv", "dimension,length,kerf,keep\nsteel,96,1/4,12\noak,96,,\n");
    write("plain.csv", "steel,96\noak,96\n");
    const Run both = run({"cuts.csv", "--stock-file", "both.csv", "--kerf", "1/16", "--keep", "10", "--json",
                          "both.json", "-o", "both.pdf", "-q"});
    const Run steel =
        run({"cuts.csv", "--stock-file", "plain.csv", "--kerf", "1/4", "--keep", "12", "--json", "steel.json", "-q"});
    const Run oak =
        run({"cuts.csv", "--stock-file", "plain.csv", "--kerf", "1/16", "--keep", "10", "--json", "oak.json", "-q"});
    ASSERT_EQ(both.status + steel.status + oak.status, 0) << both.err << steel.err << oak.err;
    verifiedJson("steel.json", linesOf(cutList), Rational::fraction(1, 4).value());
    verifiedJson("oak.json", linesOf(cutList), Rational::fraction(1, 16).value());
    const auto dimensionOf = [&](const std::string& file, const std::string& name) {
        const nlohmann::json plan = nlohmann::json::parse(readFile(folder / file));
        for (const nlohmann::json& dimension : plan["dimensions"])
            if (dimension["dimension"] == name)
                return dimension;
        ADD_FAILURE() << name << " not in " << file;
        return nlohmann::json();
    };
    EXPECT_EQ(dimensionOf("both.json", "steel"), dimensionOf("steel.json", "steel"));
    EXPECT_EQ(dimensionOf("both.json", "oak"), dimensionOf("oak.json", "oak"));
    EXPECT_NE(dimensionOf("both.json", "steel")["bars"], dimensionOf("oak.json", "steel")["bars"]);  // kerf tells
    const std::string sheet = pdftotext(folder / "both.pdf");
    for (const char* heading : {"steel (96\"; kerf 1/4\"; keep 12\")", "oak (96\"; kerf 1/16\"; keep 10\")"})
        EXPECT_NE(sheet.find(heading), std::string::npos) << heading << " in\n" << sheet;

    write("twice.csv", "dimension,length,kerf\nsteel,96,1/4\nsteel,144,1/8\noak,96,\n");
    const Run twice = run({"cuts.csv", "--stock-file", "twice.csv", "--json", "twice.json", "-q"});
    EXPECT_EQ(twice.status, 2);
    EXPECT_NE(twice.err.find("twice.csv:3: kerf \"1/8\": line 2 gives \"steel\" the kerf \"1/4\""), std::string::npos)
        << twice.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "twice.json"));
}

}  // namespace
