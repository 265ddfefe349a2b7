/*
 * Runs the planner on input that users get wrong and checks its answers: the exit status, the
 * words on standard error and how standard output begins. In these cases status 2 goes with
 * refused input or options, 1 with an output that cannot be made, and 0 with a plan that may carry
 * warnings. The large table rewrites cuts.csv for one case after another in a single folder, so
 * the listing at its end speaks for all of them. Two smaller tests cover empty option values and
 * the exit statuses in the help and the manual page.
 */
#include "PlannerProgram.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace {

// 4 KB of bytes that are no separator, quote or line break, after an ESC
// that would turn a terminal red.
std::string binaryField()
{
    // The prefix is 5 bytes long, so the loop adds 4,091 more. The seed is fixed: a failing run
    // can be repeated with the same bytes.
    std::string bytes = "\x1b[31m";
    std::mt19937 random(5);
    while (bytes.size() < 4096) {
        const char c = static_cast<char>(random() % 256);
        // A separator, quote or line break would split the field, and a NUL would get the file
        // refused as not text, before its length is looked at. NUL is tested apart because a
        // string made from a literal stops at the terminator and so cannot list it.
        if (std::string(",;\t\"\r\n").find(c) == std::string::npos && c != '\0')
            bytes += c;
    }
    return bytes;
}

// Every message is short and safe on a terminal.
void expectTerminalSafe(const std::string& text, const std::string& what)
{
    // getline takes off the line feeds, so those between messages pass, while a tab, carriage
    // return or ESC inside one fails. The limit of 300 is in bytes and holds for each line, not
    // for the whole text.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 300u) << what << ": " << line.substr(0, 300);
        // Without the cast, a byte of 0x80 or more is negative where char is signed and would
        // count as below 0x20: the UTF-8 "é" in the Latin-1 warning would fail.
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            << what << ": " << line.substr(0, 300);
    }
}

TEST_F(PlannerProgram, CarelessAndHostileInputGetsMessagesThatHelp)
{
    // Each entry of says may stand anywhere in standard error, so a further message does not fail
    // a case, but an empty says demands silence. A summary left empty accepts whatever standard
    // output holds.
    struct Case {
        const char* what;
        std::string cutList;
        std::vector<std::string> arguments;  // after the cut list
        int status;
        std::vector<std::string> says;  // on standard error, each
        std::string summary = "";       // begins standard output
    };
    // With the few characters around it the field stays below the 65,536 bytes of a line, so the
    // refusal is about the length and not the line. The message may quote just its first 40
    // characters.
    const std::string longField(60000, '9');  // a line may have 64 KiB
    const Case cases[] = {
        {"a 60 KB field",
         "A,d," + longField + "x,1\n",
         {},
         2,
         {"tilsa-plan: cuts.csv:1: length \"" + longField.substr(0, 40) + "...\": "}},
        {"binary", "A,d," + binaryField() + ",1\n", {}, 2, {"tilsa-plan: cuts.csv:1: length \"\\x1b[31m"}},
        {"a thousands separator",
         "A,d,\"2,450\",1\n",
         {},
         2,
         {"tilsa-plan: cuts.csv:1: length \"2,450\": write 2450 without the thousands separator\n"}},
        {"a thousands separator and decimals",
         "A;d;1,234.5;1\n",
         {},
         2,
         {"length \"1,234.5\": write 1234.5 without the thousands separator\n"}},
        {"a spreadsheet's 1,200 unquoted under a header",
         "part,dimension,length,qty\nA,2x2,1,200,2\n",
         {},
         2,
         {"tilsa-plan: cuts.csv:2: length \"1,200\": write 1200 without the thousands separator\n"}},
        {"a column not read",
         "Part,Dimension,Length,Qty,Unit of measure\nA,d,10,1,mm\n",
         {},
         0,
         {"tilsa-plan: cuts.csv:1: warning: column \"Unit of measure\" is not read; its values are ignored\n"},
         "d: 1 bar"},
        {"Latin-1",
         "A,Caf\xe9,10,1\n",
         {},
         0,
         {"tilsa-plan: cuts.csv:1: warning: not UTF-8: read as Windows-1252 (Latin-1), so \"\\xe9\" here is "
          "\"\u00e9\"; save it as UTF-8 to be sure\n"},
         "Caf\u00e9: 1 bar"},
        {"Latin-1 in a UTF-8 file",
         "A,Caf\u00e9,10,1\nB,Caf\xe9,10,1\n",
         {},
         2,
         {"tilsa-plan: cuts.csv:2: dimension \"Caf\\xe9\": not UTF-8 text; save the file as UTF-8\n"}},
        {"a NUL byte past the first bytes",
         std::string(5000, '\n') + std::string("A,d,10,1\0\n", 10),
         {},
         2,
         {"tilsa-plan: cuts.csv:5001: a NUL byte: not a text file\n"}},
        {"a dimension of 300 characters",
         "A," + std::string(300, 'x') + ",10,1\n",
         {},
         2,
         {"tilsa-plan: cuts.csv:1: dimension \"" + std::string(40, 'x') + "...\": longer than 256 characters\n"}},
        {"spaces around a dimension", "A,\" 2 x 2 \",100,1\nB,2 x 2,100,1\n", {}, 0, {}, "2 x 2: 1 bar"},
        {"dimensions that differ in case",
         "A,2x2,100,1\nB,2X2,100,1\nC,2 x 2,10,1\n",
         {},
         0,
         {"tilsa-plan: cuts.csv:2: warning: dimension \"2X2\" differs from \"2x2\" (line 1) only in letter case or "
          "spacing around \"x\"; they are planned apart\n",
          "tilsa-plan: cuts.csv:3: warning: dimension \"2 x 2\" differs from \"2x2\" (line 1)"},
         "2x2: 1 bar"},
        {"a time limit that is no number",
         "A,d,10,1\n",
         {"--time-limit", "nan"},
         2,
         {"tilsa-plan: --time-limit: \"nan\": must be a number of seconds from 0 to "}},
        {"an infinite time limit", "A,d,10,1\n", {"--time-limit", "inf"}, 2, {"--time-limit: \"inf\": must be"}},
        {"a negative time limit", "A,d,10,1\n", {"--time-limit", "-1"}, 2, {"--time-limit: \"-1\": must be"}},
        {"a kerf that is no number", "A,d,10,1\n", {"--kerf", "nan"}, 2, {"tilsa-plan: --kerf \"nan\": "}},
        {"a title row above the header",
         "Cut list for the kitchen,,,\n\npart,dimension,length,qty\nA,d,10,1\n",
         {},
         0,
         {"tilsa-plan: cuts.csv:1: note: 1 row above the header (line 3) skipped\n"},
         "d: 1 bar"},
        {"a count below zero in --stock",
         "A,d,10,1\n",
         {"--stock", "d=288x-1"},
         2,
         {"tilsa-plan: --stock \"d=288x-1\": count \"-1\": must be a whole number of at least 0\n"}},
        {"an output in /proc",
         "A,d,10,1\n",
         {"--json", "/proc/version", "--force"},
         1,
         {"tilsa-plan: /proc/version: cannot make a file in /proc: "}},
        {"stock no part needs",
         "A,d,10,1\n",
         {"--stock-file", "stock.csv"},
         0,
         {"tilsa-plan: stock.csv:2: warning: dimension \"e\": no part needs it; not used\n",
          "tilsa-plan: stock.csv:3: warning: dimension \"D\": no part needs it; not used (the cut list has \"d\", "
          "line 1)\n"},
         "d: 1 bar (1 x 96\")"},
        {"a kerf wider than a piece",
         "A,d,20,3\nB,d,30,1\n",
         {"--kerf", "60"},
         0,
         {"tilsa-plan: warning: --kerf 60\" is wider than the shortest piece (20\", cuts.csv:1)\n"}},
        {"a trim longer than half a bar",
         "A,d,20,1\n",
         {"--trim", "100", "--stock", "d=144,288"},
         0,
         {"tilsa-plan: warning: --trim 100\" is more than half the shortest stock (144\", --stock)\n"}},
        {"a dimension's own kerf and trim",
         "A,d,20,2\n",
         {"--stock-file", "saw.csv"},
         0,
         {"tilsa-plan: saw.csv:2: warning: kerf 25\" of \"d\" is wider than its shortest piece (20\", cuts.csv:1)\n",
          "tilsa-plan: saw.csv:2: warning: trim 60\" of \"d\" is more than half its shortest stock (96\")\n"}},
    };
    write("stock.csv", "d,96\ne,288\nD,144\n");
    write("saw.csv", "dimension,length,kerf,trim\nd,96,25,60\n");
    for (const Case& c : cases) {
        write("cuts.csv", c.cutList);
        std::vector<std::string> arguments = {"cuts.csv", "--method", "ffd"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Run result = run(arguments);
        // The text is cut to 500 characters so that a failure does not print a very long message
        // in full.
        EXPECT_EQ(result.status, c.status) << c.what << ": " << result.err.substr(0, 500);
        for (const std::string& message : c.says)
            EXPECT_NE(result.err.find(message), std::string::npos) << c.what << ": " << result.err.substr(0, 500);
        if (c.says.empty()) {
            EXPECT_EQ(result.err, "") << c.what;
        }
        // rfind with position 0 can match at the start only, which makes it a test for a prefix;
        // an empty summary matches there too.
        EXPECT_EQ(result.out.rfind(c.summary, 0), 0u) << c.what << ": " << result.out;
        expectTerminalSafe(result.err, c.what);
    }
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv", "saw.csv", "stock.csv"}));
}

// An empty value is most often a variable a script left unset: taken as
// the option left out, `--stock-file "$STOCK"` would plan on the default
// bars and `-o "$PDF"` write nothing, with status 0.
TEST_F(PlannerProgram, AnEmptyValueIsRefusedNamingItsOption)
{
    write("cuts.csv", "A,d,10,1\n");
    // With two empty values the one given first is named. The short -o is reported under its long
    // name --pdf, and an empty cut list as CUTLIST.
    std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"cuts.csv", "--stock-file", "", "-o", ""}, "--stock-file"},
        {{"cuts.csv", "-o", ""}, "--pdf"},
        {{"", "--json", "plan.json"}, "CUTLIST"},
    };
    // The loop variable is a std::string, not a const char*, so that each name can go into both
    // the arguments and the expected message.
    for (const std::string option : {"--stock", "--units", "--kerf", "--trim", "--keep", "--method", "--time-limit",
                                     "--pdf", "--json", "--csv", "--offcuts-out", "--labels", "--label-sheet"})
        cases.push_back({{"cuts.csv", option, ""}, option});
    for (const auto& [arguments, option] : cases) {
        const Run result = run(arguments);
        EXPECT_EQ(result.status, 2) << option;
        EXPECT_EQ(result.err.rfind("tilsa-plan: " + option + ": the value is empty", 0), 0u) << result.err;
        EXPECT_EQ(result.out, "") << option;
    }
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv"}));
}

// Keeps the two texts in step: a status added to the program belongs in the help, the manual page
// and this list.
TEST_F(PlannerProgram, HelpAndTheManualPageListTheExitStatuses)
{
    const Run help = run({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::string manual = readFile(TILSA_MANUAL_PAGE);
    for (const std::string status : {"0", "1", "2", "3", "70", "130"}) {
        // The space after the number keeps "1" from being found in the line for 130, as the line
        // feed does in the manual page.
        EXPECT_NE(help.out.find("\n  " + status + " "), std::string::npos) << status;
        EXPECT_NE(manual.find(".TP\n.B " + status + "\n"), std::string::npos) << status;
    }
}

}  // namespace
