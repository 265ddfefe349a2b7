/*
 * Runs the real planner on small cut lists and holds its summary, messages, exit status and output
 * files to exact expectations. Tests mostly follow one path: write the inputs into the fixture's
 * folder, run the program there, then read the results back through parsers and PDF tools
 * independent of the program's own output. The program's standard output and error are captured in
 * a second folder, so a listing of the first shows just the inputs and what the program left
 * behind. In these tests status 0 means a plan was made, 1 that an output file could not be
 * created or replaced, 2 that the input, the options or a proven lack of stock rules a plan out,
 * and 3 that none was found though one may exist. Two tests call the planner's functions in this
 * process instead, for the report date and for the progress line.
 */
#include "PlannerProgram.h"
#include "CsvRows.h"
#include "PdfReading.h"
#include "PlannedCuts.h"
#include "PlannerRun.h"
#include "ScopedEnv.h"
#include "generatePDF.h"
#include "optimizeCuts.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* kCutList = "# from the shop's spreadsheet\n"
                       "part,dimension,length,qty\n"
                       "A-1,1 x 1,96,3\n"
                       "B,1 x 1,23 5/8,4\n"
                       "C,\"2 x 2\",1' 11 5/8\",2\n";
// What kCutList asks for, keyed by line as verifiedJson expects. C's 1' 11 5/8" is 12 + 11.625 =
// 23.625, the same as B. Adding or removing a line in kCutList shifts these keys.
const std::map<int, std::pair<Rational, long long>> kLines = {
    {3, {96, 3}}, {4, {dec("23.625"), 4}}, {5, {dec("23.625"), 2}}};

// Checks one plan across the summary, JSON, CSV and PDF, so the outputs must agree with each other
// as well as with the input.
TEST_F(PlannerProgram, PlansACutListIntoEveryOutput)
{
    // Dimension 1 x 1 needs 3 x 96 + 4 x 23.625 = 382.5". Three 96" pieces cannot share the 288"
    // bar, because two kerfs take them past its end, so the 144" bar takes one of them.
    write("cuts.csv", kCutList);
    const Run result = run({"cuts.csv", "--stock", "1 x 1=288,144x2", "--kerf", "1/8", "-o", "plan.pdf", "--json",
                            "plan.json", "--csv", "plan.csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The 48 1/4" offcut is 288 less two 96" pieces, two of 23 5/8" and four kerfs: 288 - 192 -
    // 47.25 - 0.5. Waste counts kerf as well as offcuts: (432 - 382.5) / 432 = 11.5%. For 2 x 2,
    // 288 - 47.25 - 0.25 leaves 240 1/2".
    EXPECT_EQ(
        result.out,
        "1 x 1: 2 bars (1 x 288\", 1 x 144\"), 432\" bought, 11.5% waste, longest offcut 48 1/4\"; optimal: no plan "
        "buys less material\n"
        "2 x 2: 1 bar (1 x 288\"), 288\" bought, 83.6% waste, longest offcut 240 1/2\" (no stock given: 288\" bars "
        "assumed); optimal: no plan uses fewer bars\n"
        "Total: 3 bars, 720\" bought, 40.3% waste\n"
        "To buy:\n"
        "  1 x 1: 1 x 288\" (no cost given)\n"
        "  1 x 1: 1 x 144\" (no cost given)\n"
        "  2 x 2: 1 x 288\" (no cost given)\n"
        "  Total: 3 bars\n");

    // The verifier rebuilds the plan from kLines, so a piece with a wrong length, line or count
    // fails here even if the summary above reads right.
    EXPECT_EQ(verifiedJson("plan.json", kLines, dec("0.125")),
              (std::map<std::string, std::size_t>{{"1 x 1", 2}, {"2 x 2", 1}}));
    // An independent parser reads the same schema.
    const CommandResult python =
        runCommand({"python3", "-c",
                    "import json,sys; p=json.load(open(sys.argv[1])); d=p['dimensions'][0]; "
                    "print(p['method'], p['kerf'], d['dimension'], len(d['bars']), d['bars'][0]['stockLength'], "
                    "d['bars'][0]['cuts'][0]['partNumber'], d['bars'][0]['cuts'][0]['length'], d['barCount'], "
                    "d['objective'], d['value'], d['lowerBound'], d['optimal'])",
                    folder / "plan.json"});
    // Lengths are written as floating numbers and counts as whole ones, which is why Python prints
    // 288.0 but a barCount of 2. The objective is "material" because this dimension has two stock
    // lengths, so value and bound are inches bought, 288 + 144.
    EXPECT_EQ(python.output, "best 0.125 1 x 1 2 288.0 A-1 96.0 2 material 432.0 432.0 True\n");

    const std::string csv = readFile(folder / "plan.csv");
    // The inner find stops at the header's newline and the outer one at the next, so the text
    // compared is the header and the first row. The inch mark inside a quoted field is doubled,
    // hence three quotes in a row.
    EXPECT_EQ(csv.substr(0, csv.find('\n', csv.find('\n') + 1) + 1),
              "dimension,bar,stock_length,stock_length_text,cut,part_number,length,length_text,line\n"
              "1 x 1,1,288,\"288\"\"\",1,A-1,96,\"96\"\"\",3\n");
    // The header plus a row per piece: three A-1, four B and two C.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 3 + 4 + 2);

    // The report gives each of the two dimensions its own page, and the page heading lists the
    // stock lengths with the kerf.
    const PdfFile pdf = PdfFile::read(folder / "plan.pdf");
    ASSERT_EQ(pdf.pages.size(), 2u);
    EXPECT_EQ(pdf.pages[0].textsReading("1 x 1 (288\", 144\"; kerf 1/8\")").size(), 1u);
    EXPECT_EQ(pdf.pages[0].textsReading("144\" total").size(), 1u);
    // An exact listing also proves that no temporary file stays beside the outputs.
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv", "plan.csv", "plan.json", "plan.pdf"}));
}

// Pins the page headings to a fixed date, which also makes the report reproducible.
TEST_F(PlannerProgram, TheReportIsTheShopSheetHeadedByTheCutListAndTheSourceDate)
{
    // The variable is set in this process and has to reach the program that run starts, and it
    // must stay set for both runs below, so the guard lives to the end of the test.
    const ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
    write("cuts.csv", kCutList);
    ASSERT_EQ(run({"cuts.csv", "--stock", "1 x 1=288,144x2", "-o", "plan.pdf"}).status, 0);
    const PdfFile pdf = PdfFile::read(folder / "plan.pdf");
    ASSERT_EQ(pdf.pages.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(pdf.pages[k].textsReading("cuts.csv, 2023-11-14").size(), 1u);
        EXPECT_EQ(pdf.pages[k].textsReading("page " + std::to_string(k + 1) + " of 2").size(), 1u);
    }
    // Pieces show their part numbers: A-1's three, and B's four.
    EXPECT_EQ(pdf.pages[0].textsReading("A-1").size(), 3u + 1);  // and its summary row
    // As with A-1, four drawn pieces and one summary row.
    EXPECT_EQ(pdf.pages[0].textsReading("B").size(), 4u + 1);

    // The same input and date give the same file.
    ASSERT_EQ(run({"cuts.csv", "--stock", "1 x 1=288,144x2", "-o", "again.pdf"}).status, 0);
    // The comparison is byte for byte, so neither the output's name nor the time of the run may
    // enter the PDF.
    EXPECT_EQ(readFile(folder / "again.pdf"), readFile(folder / "plan.pdf"));
}

// A cabinet list in sixteenths reads as a tape does in every output, to
// the character; --decimal gives decimals instead.
TEST_F(PlannerProgram, LengthsPrintAsATapeReadsThemInEveryOutput)
{
    // The pieces come to 94.5 + 34.75 + 35.8125 + 28.1875 = 193.25", just over two 96" bars, so
    // three bars is the least possible.
    write("cuts.csv", "Stile,maple,23 5/8,4\nRail,maple,17 3/8,2\nShelf,maple,11 15/16,3\nTop,maple,28 3/16,1\n");
    const Run result = run({"cuts.csv", "--stock", "maple=96", "--kerf", "1/8", "-o", "plan.pdf", "--csv", "plan.csv",
                            "--labels", "labels.pdf"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind("maple: 3 bars (3 x 96\"), 288\" bought, ", 0), 0u) << result.out;
    const std::string csv = readFile(folder / "plan.csv");
    const std::string sheet = pdftotext(folder / "plan.pdf");
    const std::string labels = pdftotext(folder / "labels.pdf");
    for (const std::string length : {"23 5/8\"", "17 3/8\"", "11 15/16\"", "28 3/16\""}) {
        // The length already ends in an inch mark. The two quotes added after it are the second
        // half of the doubled mark and the one that closes the field.
        EXPECT_NE(csv.find(",\"" + length + "\"\","), std::string::npos) << length;
        EXPECT_NE(sheet.find(length), std::string::npos) << length;
        EXPECT_NE(labels.find(length), std::string::npos) << length;
    }
    // These are the same four lengths rounded to two decimals; finding one means some output
    // bypassed the fraction format.
    for (const std::string& text : {csv, sheet, labels, result.out})
        for (const char* rounded : {"23.62\"", "17.38\"", "11.94\"", "28.19\""})
            EXPECT_EQ(text.find(rounded), std::string::npos) << rounded;
    EXPECT_NE(sheet.find("maple (96\"; kerf 1/8\")"), std::string::npos);

    ASSERT_EQ(run({"cuts.csv", "--stock", "maple=96", "--decimal", "--csv", "decimal.csv"}).status, 0);
    const std::string decimals = readFile(folder / "decimal.csv");
    // The numeric column stays unrounded while the text column has three places. 23.625 fits them
    // and prints plainly; 11.9375 does not, so it becomes 11.938 with the approximation sign in
    // front.
    EXPECT_NE(decimals.find(",23.625,\"23.625\"\"\","), std::string::npos) << decimals;
    EXPECT_NE(decimals.find(",11.9375,\"\u224811.938\"\"\","), std::string::npos) << decimals;
}

// A job in millimetres, whatever units it is written in, plans as the same
// job in whole millimetres and prints millimetres.
TEST_F(PlannerProgram, AMillimetreJobPlansExactlyAsInWholeMillimetres)
{
    // At most two 2450 mm pieces fit in 6000 mm, so five of them need three bars, and the 836.5 mm
    // pieces fit beside them: 2 x 2450 + 836.5 with three kerfs of 4 is 5748.5.
    write("metric.csv", "A,flat,2450 mm,5\nB,flat,83.65 cm,3\n");
    write("whole.csv", "A,flat,2450,5\nB,flat,836.5,3\n");
    const Run metric = run({"metric.csv", "--units", "mm", "--stock", "flat=6 m", "--kerf", "4mm", "--json",
                            "metric.json", "-o", "metric.pdf"});
    ASSERT_EQ(metric.status, 0) << metric.err;
    const Run whole =
        run({"whole.csv", "--units", "mm", "--stock", "flat=6000", "--kerf", "4", "--json", "whole.json"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    // The summaries must match to the character, so the units a length was typed in cannot show
    // through.
    EXPECT_EQ(metric.out, whole.out);
    EXPECT_EQ(metric.out.rfind("flat: 3 bars (3 x 6000 mm), 18000 mm bought, ", 0), 0u) << metric.out;

    const std::map<int, std::pair<Rational, long long>> lines = {{1, {2450, 5}}, {2, {dec("836.5"), 3}}};
    EXPECT_EQ(verifiedJson("metric.json", lines, 4), (std::map<std::string, std::size_t>{{"flat", 3}}));
    nlohmann::json metricPlan = nlohmann::json::parse(readFile(folder / "metric.json"));
    const nlohmann::json wholePlan = nlohmann::json::parse(readFile(folder / "whole.json"));
    EXPECT_EQ(metricPlan["unit"], "mm");
    // Comparing whole documents also shows that the JSON holds neither the cut list's file name
    // nor the lengths as they were typed.
    EXPECT_EQ(metricPlan, wholePlan);

    const PdfFile pdf = PdfFile::read(folder / "metric.pdf");
    // The pieces, the stop list's row and the summary's row.
    EXPECT_EQ(pdf.pages.at(0).textsReading("2450 mm").size(), 5u + 2);
    // Three pieces, with the same two table rows as above.
    EXPECT_EQ(pdf.pages.at(0).textsReading("836.5 mm").size(), 3u + 2);

    // In inches the same job plans alike; a length no decimal of three
    // places holds reads as rounded, in the sheet too.
    const Run inches =
        run({"metric.csv", "--stock", "flat=6 m", "--kerf", "4 mm", "-o", "inches.pdf", "--csv", "inches.csv"});
    ASSERT_EQ(inches.status, 0) << inches.err;
    // 6000 / 25.4 is 236.2204..., printed as 236.220 with the approximation sign. The 2450 mm
    // piece likewise becomes 96.457. Planning still uses the exact lengths.
    EXPECT_EQ(inches.out.rfind("flat: 3 bars (3 x \u2248236.220\"), ", 0), 0u) << inches.out;
    EXPECT_NE(readFile(folder / "inches.csv").find(",\"\u224896.457\"\"\","), std::string::npos);
    EXPECT_NE(pdftotext(folder / "inches.pdf").find("\u224896.457\""), std::string::npos);

    // No stock given: 6 m bars, and the sheet says so.
    write("cm.csv", "A,flat,245,2\n");
    // The list is in centimetres, yet the assumed stock is reported in millimetres.
    const Run assumed = run({"cm.csv", "--units", "cm", "-o", "assumed.pdf"});
    ASSERT_EQ(assumed.status, 0) << assumed.err;
    EXPECT_NE(assumed.out.find("(no stock given: 6000 mm bars assumed)"), std::string::npos) << assumed.out;
    EXPECT_NE(pdftotext(folder / "assumed.pdf").find("no stock given: 6000 mm bars assumed"), std::string::npos);
}

// The rack carries over: offcuts to keep and the bars on hand left uncut
// go to a stock file that the next job reads as it is, and bars cut from
// the rack say so; a label per piece names its bar and cut.
// Offcuts go to the rack by ID, numbered on from the rack's: the next job
// reads them back, its sheet and JSON name the rack bars it cuts and the
// offcut it keeps, and the offcut's label carries its ID as a barcode.
TEST_F(PlannerProgram, RackBarsAndOffcutsAreFoundByTheirIds)
{
    // Two rails do not fit a 144" bar, so three bars are cut and each leaves 144 - 100 = 44",
    // above the 10" limit for keeping. The stock row's blank count does not stop the plan from
    // taking three.
    write("first.csv", "Rail,2x4,100,3\n");
    write("stock.csv", "dimension,length,count,cost\n2x4,144,,10\n");
    const Run first = run({"first.csv", "--stock-file", "stock.csv", "--keep", "10", "--offcuts-out", "rack.csv",
                           "--json", "first.json", "-o", "first.pdf"});
    ASSERT_EQ(first.status, 0) << first.err;
    verifiedJson("first.json", {{1, {100, 3}}});
    EXPECT_EQ(readFile(folder / "rack.csv"),
              "dimension,length,id\n2x4,\"44\"\"\",R1\n2x4,\"44\"\"\",R2\n2x4,\"44\"\"\",R3\n");
    EXPECT_NE(pdftotext(folder / "first.pdf").find("KEEP offcut R3 44\""), std::string::npos);

    // Two legs fit the rack's 44" bars, the post needs a bought one: the
    // plan's rack bars take the rack's IDs in its order. The rack's bar of
    // a dimension this job does not cut goes back to the rack as it was.
    write("rack.csv", readFile(folder / "rack.csv") + "1x1,50,R0\n");
    // The legs go into two 44" rack bars and leave 4" each, too short to keep. The post needs a
    // 144" bar and leaves 14", which is kept.
    write("second.csv", "Leg,2x4,40,2\nPost,2x4,130,1\n");
    const Run second =
        run({"second.csv", "--stock-file", "rack.csv", "--stock", "2x4=144", "--keep", "10", "--offcuts-out",
             "rack2.csv", "--json", "second.json", "-o", "second.pdf", "--labels", "labels.pdf"});
    ASSERT_EQ(second.status, 0) << second.err;
    verifiedJson("second.json", {{1, {40, 2}}, {2, {130, 1}}});
    // R3 was not cut and keeps its ID. The new offcut becomes R4, the number after the highest on
    // the rack, so an ID already marked on a bar is not given out twice. R0 belongs to a dimension
    // this job does not plan and must still survive the rewrite.
    EXPECT_EQ(readFile(folder / "rack2.csv"),
              "dimension,length,id\n2x4,\"44\"\"\",R3\n2x4,\"14\"\"\",R4\n1x1,\"50\"\"\",R0\n");
    std::multiset<std::string> rackIds, offcutIds;
    const nlohmann::json plan = nlohmann::json::parse(readFile(folder / "second.json"));
    for (const nlohmann::json& bar : plan["dimensions"][0]["bars"]) {
        // A bar carries a rack ID exactly when it came from the rack; a bought bar's rackId is not
        // a string.
        EXPECT_EQ(bar["rackId"].is_string(), bar["fromRack"].get<bool>());
        if (bar["rackId"].is_string())
            rackIds.insert(bar["rackId"].get<std::string>());
        if (bar["offcutId"].is_string())
            offcutIds.insert(bar["offcutId"].get<std::string>());
    }
    EXPECT_EQ(rackIds, (std::multiset<std::string>{"R1", "R2"}));
    EXPECT_EQ(offcutIds, (std::multiset<std::string>{"R4"}));
    std::multiset<std::string> words;
    for (const PdfWord& word : pdfWords(folder / "second.pdf"))
        words.insert(word.text);
    // Whole words are counted because a plain search could match inside other text. The sheet may
    // name the two rack bars it cuts but not R3, which stays on the rack.
    EXPECT_EQ(words.count("R1") + words.count("R2") + words.count("R3"), 2u);
    EXPECT_NE(pdftotext(folder / "second.pdf").find("KEEP offcut R4 14\""), std::string::npos);
    // zbar reads the two Leg labels' barcode once.
    EXPECT_EQ(barcodesRead(folder / "labels.pdf"), (std::vector<std::string>{"Leg", "Post", "R4"}));
    EXPECT_NE(pdftotext(folder / "labels.pdf").find("offcut of bar"), std::string::npos);
}

// Follows offcuts from the plan through the rack file into the next job, then matches the labels
// to the CSV rows.
TEST_F(PlannerProgram, OffcutsGoBackOnTheRackAndEveryPieceGetsALabel)
{
    // Two 110" rack bars are not enough: 70 + 20 + 20 fills one exactly, and the kerfs between the
    // cuts push it past the end. Three do hold the pieces at no cost, where a 288" bar costs 50.
    write("cuts.csv", "A,d,70,2\nB,d,20,3\n");
    write("stock.csv", "dimension,length,count,cost\nd,288,,50\nd,110,3,0\n");
    const Run result =
        run({"cuts.csv", "--stock-file", "stock.csv", "--kerf", "1/8", "--keep", "24", "--offcuts-out", "rack.csv",
             "--labels", "labels.pdf", "--csv", "plan.csv", "--json", "plan.json", "-o", "plan.pdf"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::map<int, std::pair<Rational, long long>> lines = {{1, {70, 2}}, {2, {20, 3}}};
    verifiedJson("plan.json", lines, dec("0.125"));

    // The rack file holds exactly the offcuts the JSON marks to keep, and
    // the rack bars the plan did not cut.
    const nlohmann::json plan = nlohmann::json::parse(readFile(folder / "plan.json"));
    // A multiset, because equal offcuts are separate bars on the rack and each has to be counted.
    std::multiset<double> rack;
    long long rackBarsCut = 0;
    std::size_t kept = 0;
    for (const nlohmann::json& bar : plan["dimensions"][0]["bars"]) {
        rackBarsCut += bar["fromRack"].get<bool>();
        if (bar["keep"].get<bool>())
            rack.insert(bar["offcut"].get<double>()), ++kept;
    }
    // All three rack bars being cut matters further down: none goes back whole, so the rack file
    // should hold the kept offcuts alone. How many are kept depends on how the pieces are spread,
    // so the test asks just for more than none.
    EXPECT_EQ(rackBarsCut, 3);  // free: the plan takes them before bought bars
    EXPECT_GT(kept, 0u);
    EXPECT_EQ(readFile(folder / "rack.csv").rfind("dimension,length,id\n", 0), 0u);
    // The small piece in dimension d makes the next job plan that dimension, so its JSON lists the
    // rack as stock. A stock entry can stand for several equal bars, so it is expanded by its
    // count before comparing.
    write("next.csv", "C,d,1,1\n");
    ASSERT_EQ(run({"next.csv", "--stock-file", "rack.csv", "--json", "next.json", "-o", "next.pdf"}).status, 0);
    const nlohmann::json next = nlohmann::json::parse(readFile(folder / "next.json"));
    std::multiset<double> written;
    for (const nlohmann::json& stock : next["dimensions"][0]["stock"])
        for (long long k = 0; k < stock["count"].get<long long>(); ++k)
            written.insert(stock["length"].get<double>());
    // Exact comparison of doubles works here because the lengths are whole eighths, which survive
    // being written as fractions and read back.
    EXPECT_EQ(written, rack);
    EXPECT_NE(result.out.find(", " + std::to_string(kept) + (kept == 1 ? " offcut" : " offcuts") + " to keep"),
              std::string::npos)
        << result.out;
    EXPECT_NE(pdftotext(folder / "next.pdf").find("from the rack"), std::string::npos);
    EXPECT_NE(pdftotext(folder / "plan.pdf").find("from the rack"), std::string::npos);

    // One label per row of the CSV, in its order, with the bar and cut.
    std::vector<CsvRow> rows;
    // Fields are counted from 0: field 1 is the bar and field 4 the cut within it, following the
    // header checked in the first test.
    readCsvRows(readFile(folder / "plan.csv"), [&](CsvRow& row) { rows.push_back(row); });
    rows.erase(rows.begin());  // the header
    std::map<std::string, int> cutsInBar;
    for (const CsvRow& row : rows)
        ++cutsInBar[row.fields.at(1)];
    // In the order drawn: the reading order of labels this small is not theirs.
    const std::string labels = runCommand({"pdftotext", "-raw", folder / "labels.pdf", "-"}).output;
    // Each search begins after the previous match, so a label that is present but out of order
    // fails as a missing one does.
    std::size_t from = 0;
    for (const CsvRow& row : rows) {
        const std::string& bar = row.fields.at(1);
        const std::string text = "bar " + bar + ", cut " + row.fields.at(4) + " of " + std::to_string(cutsInBar[bar]);
        const std::size_t at = labels.find(text, from);
        ASSERT_NE(at, std::string::npos) << text;
        from = at + text.size();
    }
    // Two A and three B. Five labels fit on one sheet, which is letter size unless --label-sheet
    // names another.
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(pdfinfoPages(folder / "labels.pdf"), 1);
    EXPECT_NE(runCommand({"pdfinfo", folder / "labels.pdf"}).output.find("(letter)"), std::string::npos);
    ASSERT_EQ(run({"cuts.csv", "--stock-file", "stock.csv", "--labels", "a4.pdf", "--label-sheet", "a4-3x8"}).status,
              0);
    EXPECT_NE(runCommand({"pdfinfo", folder / "a4.pdf"}).output.find("(A4)"), std::string::npos);
}

// Calls reportDate in this process, so the variable can be changed between cases.
TEST(ReportDate, IsTheSourceDateWhenSetElseToday)
{
    struct Case {
        const char* epoch;
        const char* date;
    };
    // The expected days are in UTC. Zero is a real date and not the same as unset; in local time
    // west of Greenwich it would fall on 1969-12-31.
    for (const Case& c : {Case{"1700000000", "2023-11-14"}, Case{"0", "1970-01-01"}}) {
        const ScopedEnv epoch("SOURCE_DATE_EPOCH", c.epoch);
        EXPECT_EQ(reportDate(), c.date);
    }
    // A null value removes the variable, so a value inherited from the surrounding environment
    // cannot decide this case. The fallback is today in local time, unlike the UTC day above.
    const ScopedEnv unset("SOURCE_DATE_EPOCH", nullptr);
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
    EXPECT_EQ(reportDate(), today);
}

// Goes through the stages at which input can be refused: reading the files, checking that each
// length fits some bar, and planning.
TEST_F(PlannerProgram, BadInputIsReportedWholeAndNothingIsWritten)
{
    write("cuts.csv", "A;d;12,5;1\nB;d;300;1\nC;d;10;x\nD;d;10;1\n");
    write("stock.csv", "d,96\nd,144,two\ne,288\n");
    // Errors from both files come out in one run. The 300" piece is longer than any bar listed but
    // is not mentioned, since fit is judged only once both files read cleanly.
    const Run result = run({"cuts.csv", "--stock-file", "stock.csv", "--kerf", "1/8", "--json", "plan.json"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tilsa-plan: cuts.csv:1: length \"12,5\": a decimal comma is not accepted, write 12.5\n"
                          "tilsa-plan: cuts.csv:3: quantity \"x\": must be a whole number of at least 1\n"
                          "tilsa-plan: stock.csv:2: count \"two\": must be a whole number of at least 0\n");
    EXPECT_EQ(result.out, "");

    write("cuts.csv", "A;d;130;3\nB;d;300;1\n");
    write("stock.csv", "d,144,2\n");
    // The three 130" pieces would also overrun the two bars, but the length that can never fit is
    // reported first and alone.
    const Run third = run({"cuts.csv", "--stock-file", "stock.csv", "--trim", "0.5", "--json", "plan.json"});
    EXPECT_EQ(third.err,
              "tilsa-plan: cuts.csv:2: a piece of 300\" is longer than any stock of \"d\" holds (the longest is "
              "144\", less a trim of 1/2\")\n");

    write("cuts.csv", "A;d;130;3\n");
    // A 144" bar holds one 130" piece, so two bars leave exactly one piece over.
    const Run fourth = run({"cuts.csv", "--stock-file", "stock.csv", "--json", "plan.json"});
    EXPECT_EQ(fourth.status, 2);
    EXPECT_EQ(fourth.err,
              "tilsa-plan: \"d\": the stock on hand cannot hold every piece; left over: 1 x 130\" \"A\" (line 1)\n");
    // One listing covers the three runs: none of them left a plan.json.
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv", "stock.csv"}));
}

// Covers an ordinary file and a symbolic link, which replacement must treat as the link and not as
// its target.
TEST_F(PlannerProgram, OutputsAreNeverReplacedUnlessForcedThenAtomically)
{
    write("cuts.csv", kCutList);
    write("plan.json", "mine");
    write("elsewhere", "the link's target");
    ASSERT_EQ(symlink("elsewhere", (folder / "link.json").c_str()), 0);

    // The run also asks for plan.csv, which does not exist yet. The final listing shows it was not
    // written, so one refused output holds back the others.
    for (const char* name : {"plan.json", "link.json"}) {
        const Run kept = run({"cuts.csv", "--json", name, "--csv", "plan.csv"});
        EXPECT_EQ(kept.status, 1);
        EXPECT_EQ(kept.err, std::string("tilsa-plan: ") + name + ": exists; --force replaces it\n");
    }
    EXPECT_EQ(readFile(folder / "plan.json"), "mine");

    ASSERT_EQ(run({"cuts.csv", "--json", "plan.json", "--force"}).status, 0);
    ASSERT_EQ(run({"cuts.csv", "--json", "link.json", "--force"}).status, 0);
    verifiedJson("plan.json", kLines);
    verifiedJson("link.json", kLines);
    struct stat status;
    // lstat looks at the link itself; stat would follow it and report a regular file even if the
    // link were still there.
    ASSERT_EQ(lstat((folder / "link.json").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));  // the link itself was replaced
    EXPECT_EQ(readFile(folder / "elsewhere"), "the link's target");
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv", "elsewhere", "link.json", "plan.json"}));
}

TEST_F(PlannerProgram, AnOutputThatCannotBeWrittenLeavesNoFileBehind)
{
    write("cuts.csv", kCutList);
    // The JSON could be written but the PDF's folder does not exist. Outputs succeed or fail
    // together, so plan.json must not remain.
    const Run result = run({"cuts.csv", "--json", "plan.json", "-o", "missing/plan.pdf"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tilsa-plan: missing/plan.pdf: No such file or directory\n");
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv"}));
}

// With "-" the CSV takes standard output, and the summary has to move so that a program reading
// the data does not meet it.
TEST_F(PlannerProgram, DataOnStandardOutputSendsTheSummaryToStandardError)
{
    write("cuts.csv", kCutList);
    const Run result = run({"cuts.csv", "--csv", "-"});
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("dimension,bar,stock_length,stock_length_text,cut,", 0), 0u);
    EXPECT_EQ(result.err.rfind("1 x 1: ", 0), 0u) << result.err;
}

TEST_F(PlannerProgram, TheBestMethodSaysWhenItHasProvedItsPlanOptimal)
{
    // Each triplet fills one 1000" bar, so the pieces total 20000" and fewer than 20 bars is
    // impossible. The list comes from a fixed seed, so the runs compare the same pieces.
    write("cuts.csv", tripletCutList(20));
    const Run result = run({"cuts.csv", "--stock", "d=1000", "--json", "plan.json", "-o", "plan.pdf"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("d: 20 bars (20 x 1000\"), 20000\" bought, 0.0% waste; optimal: no plan uses fewer bars"),
              std::string::npos)
        << result.out;
    const nlohmann::json plan = nlohmann::json::parse(readFile(folder / "plan.json"));
    EXPECT_EQ(plan["dimensions"][0]["lowerBound"], 20);
    EXPECT_EQ(plan["dimensions"][0]["optimal"], true);
    EXPECT_NE(pdftotext(folder / "plan.pdf").find("optimal: no plan uses fewer bars"), std::string::npos);

    // First fit decreasing has no bound to give.
    ASSERT_EQ(run({"cuts.csv", "--stock", "d=1000", "--method", "ffd", "--json", "ffd.json"}).status, 0);
    const nlohmann::json ffd = nlohmann::json::parse(readFile(folder / "ffd.json"));
    // The bound is null rather than a number, so a reader of the JSON cannot mistake the result
    // for a proven one.
    EXPECT_TRUE(ffd["dimensions"][0]["lowerBound"].is_null());
    EXPECT_GT(ffd["dimensions"][0]["barCount"], 20);
}

// First fit leaves 10" and 40" ({50, 40}, {30, 30}); the best method,
// with as many bars, one bar full and an offcut of 50".
TEST_F(PlannerProgram, TheSummaryGivesTheLongestOffcutWhichTheBestMethodMakesLong)
{
    // Both methods buy 200" for 150" of pieces, so bars and waste are equal and the longest offcut
    // is what tells them apart. The best plan puts 40 + 30 + 30 in one bar and leaves the 50"
    // piece alone in the other.
    write("cuts.csv", "A,d,50,1\nB,d,40,1\nC,d,30,2\n");
    const Run best = run({"cuts.csv", "--stock", "d=100", "--json", "plan.json"});
    ASSERT_EQ(best.status, 0) << best.err;
    const std::string toBuy = "To buy:\n  d: 2 x 100\" (no cost given)\n  Total: 2 bars\n";
    EXPECT_EQ(best.out, "d: 2 bars (2 x 100\"), 200\" bought, 25.0% waste, longest offcut 50\"; optimal: no plan uses "
                        "fewer bars\n" +
                            toBuy);
    verifiedJson("plan.json", {{1, {50, 1}}, {2, {40, 1}}, {3, {30, 2}}});

    const Run ffd = run({"cuts.csv", "--stock", "d=100", "--method", "ffd"});
    ASSERT_EQ(ffd.status, 0) << ffd.err;
    // The first fit summary ends after the offcut, with no claim about optimality.
    EXPECT_EQ(ffd.out, "d: 2 bars (2 x 100\"), 200\" bought, 25.0% waste, longest offcut 40\"\n" + toBuy);
}

// Lists that once drew a false claim: the truth, in the summary and the
// JSON.
TEST_F(PlannerProgram, ClaimsOnlyWhatItHasProven)
{
    struct Case {
        const char* list;
        std::vector<std::string> options;
        const char* summary;
        double value;
    };
    // In the first list three A, one B and one C make exactly 144". In the second, two A, three B
    // and four kerfs end less than 1e-14" inside the bar, with no kerf needed after the last
    // piece. In the third, six pieces of 1 1/3" fill 8" exactly. A slight rounding up would cost
    // another bar in these. The expected value is a count of bars, except in the last case, where
    // two stock lengths make it the inches bought.
    const Case cases[] = {
        {"A,d,32.610758,6\nB,d,20.508946,2\nC,d,25.65878,2\n",
         {"--stock", "d=144"},
         "d: 2 bars (2 x 144\"), 288\" bought, 0.0% waste; optimal: no plan uses fewer bars\n",
         2},
        {"A,d,32.93307086614173,4\nB,d,25.078740157480315,6\n",
         {"--stock", "d=141.73228346456693", "--kerf", "0.15748031496062992"},
         "d: 2 bars (2 x \u2248141.732\"), \u2248283.465\" bought, 0.4% waste; optimal: no plan uses fewer bars\n",
         2},
        {"A,d,1 1/3,18\n",
         {"--stock", "d=8"},
         "d: 3 bars (3 x 8\"), 24\" bought, 0.0% waste; optimal: no plan uses fewer bars\n",
         3},
        {"A,d,52,3\nB,d,34.75,2\nC,d,29,4\n",
         {"--stock", "d=120x3", "--time-limit", "60"},
         "d: 3 bars (3 x 120\"), 360\" bought, 5.1% waste; optimal: no plan uses fewer bars\n",
         3},
        {"A,d,10.1,5\n",
         {"--stock", "d=96.5,144.1"},
         "d: 1 bar (1 x 96 1/2\"), 96 1/2\" bought, 47.7% waste, longest offcut 46\"; optimal: no plan buys less "
         "material\n",
         96.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        write("cuts.csv", c.list);
        // The cases share one plan.json, so later ones need --force to replace it.
        std::vector<std::string> arguments = {"cuts.csv", "--json", "plan.json", "--force"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Run result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out.substr(0, result.out.find("To buy:")), c.summary);
        const nlohmann::json plan = nlohmann::json::parse(readFile(folder / "plan.json"));
        EXPECT_EQ(plan["dimensions"][0]["value"], c.value);
        EXPECT_EQ(plan["dimensions"][0]["lowerBound"], c.value);
        EXPECT_EQ(plan["dimensions"][0]["optimal"], true);
    }
}

// Keeps apart a search that gave up, status 3, and stock that provably cannot suffice, status 2.
TEST_F(PlannerProgram, CallsTheStockShortOnlyWhenProvenAndElseSaysNoPlanWasFound)
{
    // The pieces total 341.5" against 360", and a plan exists: 52 + 34.75 + 29 twice and 52 + 29 +
    // 29. First fit decreasing misses it, filling bars with 52 + 52, 52 + 34.75 + 29 and 34.75 +
    // 29 + 29, which leaves one 29" piece without room.
    write("cuts.csv", "A,d,52,3\nB,d,34.75,2\nC,d,29,4\n");
    const Run hurried = run({"cuts.csv", "--stock", "d=120x3", "--time-limit", "0", "--json", "plan.json"});
    EXPECT_EQ(hurried.status, 3);
    EXPECT_EQ(hurried.err, "tilsa-plan: \"d\": no plan found within the time limit; one may exist; not placed by the "
                           "best partial plan: 1 x 29\" \"C\" (line 3)\n");
    const Run firstFit = run({"cuts.csv", "--stock", "d=120x3", "--method", "ffd", "--json", "plan.json"});
    EXPECT_EQ(firstFit.status, 3);
    EXPECT_EQ(firstFit.err,
              "tilsa-plan: \"d\": first fit decreasing finds no plan within the stock on hand; one may "
              "exist (--method best searches further); not placed by the best partial plan: 1 x 29\" \"C\" "
              "(line 3)\n");

    // One more 29" makes 370.5" of pieces for 360" of bars.
    write("cuts.csv", "A,d,52,3\nB,d,34.75,2\nC,d,29,5\n");
    // The total alone settles this, so both methods must report the shortage as proven.
    for (const char* method : {"best", "ffd"}) {
        const Run proven = run({"cuts.csv", "--stock", "d=120x3", "--method", method, "--json", "plan.json"});
        EXPECT_EQ(proven.status, 2);
        EXPECT_EQ(proven.err.rfind("tilsa-plan: \"d\": the stock on hand cannot hold every piece; left over: ", 0), 0u)
            << proven.err;
    }
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv"}));
}

TEST_F(PlannerProgram, RefusesLengthsNoExactArithmeticTakes)
{
    // Three denominators near 2^63 that share no factor: their least common
    // multiple passes 2^180.
    write("cuts.csv", "A,d,1/9223372036854775783,1\nB,d,1/9223372036854775643,1\nC,d,1/9223372036854775549,1\n");
    // Each fraction is accepted on its own, so the message names the dimension and not a line: it
    // is the combination that cannot be handled.
    const Run result = run({"cuts.csv", "--json", "plan.json"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tilsa-plan: \"d\": its lengths, kerf and trim have too many digits, or too many different "
                          "fractions, to be computed with exactly together\n");
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv"}));
}

TEST_F(PlannerProgram, GroupedReportsDrawEqualBarsOnceAndDataKeepsEveryBar)
{
    // Two 100" pieces fill a 200" bar, giving three equal bars, and the 50" piece takes a fourth.
    write("cuts.csv", "A,d,100,6\nB,d,50,1\n");
    ASSERT_EQ(run({"cuts.csv", "--stock", "d=200", "--group", "-o", "plan.pdf", "--json", "plan.json"}).status, 0);
    const std::map<int, std::pair<Rational, long long>> lines = {{1, {100, 6}}, {2, {50, 1}}};
    // Grouping affects the drawing alone; the JSON still lists four bars.
    EXPECT_EQ(verifiedJson("plan.json", lines), (std::map<std::string, std::size_t>{{"d", 4}}));
    const PdfFile pdf = PdfFile::read(folder / "plan.pdf");
    ASSERT_EQ(pdf.pages.size(), 1u);
    EXPECT_EQ(pdf.pages[0].textsReading("Stocks 1-3").size(), 1u);
    EXPECT_EQ(pdf.pages[0].textsReading("\u00D7 3").size(), 1u);
    EXPECT_EQ(pdf.pages[0].textsReading("Stock 4").size(), 1u);
}

// On a terminal the method reports as it goes, on one line it rewrites and
// finally erases, so that the summary stands alone.
TEST_F(PlannerProgram, ProgressIsOneLineRewrittenInPlaceAndErased)
{
    write("cuts.csv", tripletCutList(40));
    PlannerOptions options;
    options.cutListPath = folder / "cuts.csv";
    options.stockOptions = {"d=1000"};
    options.showProgress = true;
    std::ostringstream out, err;
    ASSERT_EQ(runPlanner(options, out, err), 0) << err.str();
    const std::string progress = err.str();
    ASSERT_FALSE(progress.empty());
    // A newline would leave an earlier state on the screen, since a carriage return goes back only
    // to the start of the current line.
    EXPECT_EQ(progress.find('\n'), std::string::npos);
    // The erase sequence is four bytes: carriage return, escape, "[" and "K". Finding its last
    // occurrence four from the end means nothing was written after it.
    EXPECT_EQ(progress.rfind("\r\033[K"), progress.size() - 4);  // erased at the end
    EXPECT_NE(progress.find("\rtilsa-plan: d: "), std::string::npos);
    EXPECT_NE(out.str().find("optimal: no plan uses fewer bars"), std::string::npos);

    // The same job with progress turned off must leave the error stream empty.
    options.showProgress = false;
    std::ostringstream quietOut, quiet;
    ASSERT_EQ(runPlanner(options, quietOut, quiet), 0);
    EXPECT_EQ(quiet.str(), "");
}

TEST_F(PlannerProgram, BadOptionsGiveTheUsage)
{
    write("cuts.csv", kCutList);
    // Besides unknown names and a negative time, these include two outputs that both claim
    // standard output, and PDFs sent there, which are refused.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"cuts.csv", "--bogus"},
        {"cuts.csv", "--method", "best-guess"},
        {"cuts.csv", "--json", "-", "--csv", "-"},
        {"cuts.csv", "-o", "-"},
        {"cuts.csv", "--labels", "-"},
        {"cuts.csv", "--units", "ft"},
        {"cuts.csv", "--label-sheet", "a5"},
        {"cuts.csv", "--time-limit", "-1"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const Run result = run(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("Usage: tilsa-plan CUTLIST [options]"), std::string::npos) << result.err;
    }
    // A known option with an unreadable length names the option and quotes the value. For --keep
    // the whole message is compared, so no usage text may follow it.
    const Run kerf = run({"cuts.csv", "--kerf", "abc"});
    EXPECT_EQ(kerf.status, 2);
    EXPECT_EQ(kerf.err.rfind("tilsa-plan: --kerf \"abc\": not a length (", 0), 0u) << kerf.err;
    const Run keep = run({"cuts.csv", "--keep", "12,5"});
    EXPECT_EQ(keep.status, 2);
    EXPECT_EQ(keep.err, "tilsa-plan: --keep \"12,5\": a decimal comma is not accepted, write 12.5\n");

    // Help that was asked for is a success and goes to standard output, while the usage after a
    // mistake goes to standard error.
    const Run help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Examples:"), std::string::npos);
    EXPECT_NE(help.out.find("--stock-file"), std::string::npos);
}

}  // namespace
