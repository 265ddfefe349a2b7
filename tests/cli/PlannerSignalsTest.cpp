#include "PdfReading.h"
#include "PlannerProgram.h"
#include "ProcessorTime.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <thread>

namespace {

// Waits until the program has made `count` temporary files in `folder`.
bool temporariesAppear(const std::string& folder, std::size_t count)
{
    for (int tries = 0; tries < 3000; ++tries) {
        std::size_t found = 0;
        for (const std::string& name : listFolder(folder))
            found += name.rfind(".tilsa-plan-", 0) == 0;
        if (found >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The CSV goes into a FIFO that nobody reads, after the PDF and the JSON
// are written to their temporary files: the run waits there, writing.
TEST_F(PlannerProgram, ASignalWhileWritingLeavesNoTemporaryAndNoOutput)
{
    write("cuts.csv", "A,d,96,3\nB,d,23 5/8,4\n");
    write("plan.json", "mine");
    ASSERT_EQ(mkfifo((folder / "blocked.csv").c_str(), 0644), 0);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        Process program(
            {TILSA_PLAN, "cuts.csv", "-o", "plan.pdf", "--json", "plan.json", "--csv", "blocked.csv", "--force"},
            options());
        ASSERT_TRUE(temporariesAppear(folder.path(), 2)) << listFolder(folder.path()).size();
        ASSERT_EQ(kill(program.pid(), signal), 0);
        EXPECT_EQ(program.wait(std::chrono::seconds(30)), 128 + signal) << signal;
        EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"blocked.csv", "cuts.csv", "plan.json"}));
        EXPECT_EQ(readFile(folder / "plan.json"), "mine");
    }
}

// The PDF (5 KB) is past the limit (2 KB in sh's blocks of 512 bytes, 4
// in bash's of 1024): its write fails with EFBIG rather than SIGXFSZ
// killing the run where it stands.
TEST_F(PlannerProgram, AFileSizeLimitFailsTheWriteAndLeavesNothing)
{
    write("cuts.csv", "A,d,96,3\nB,d,23 5/8,4\n");
    write("plan.json", "mine");
    Process program({"sh", "-c", "ulimit -f 4 && exec \"$0\" \"$@\"", TILSA_PLAN, "cuts.csv", "--json", "plan.json",
                     "-o", "plan.pdf", "--force"},
                    options());
    const Run result = finished(program.wait(std::chrono::seconds(60)));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tilsa-plan: plan.pdf: File too large\n");
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv", "plan.json"}));
    EXPECT_EQ(readFile(folder / "plan.json"), "mine");
}

// Standard output is a pipe whose reader is gone before the run starts, as
// when head has read what it wanted: a write there fails with EPIPE rather
// than SIGPIPE ending the run.
TEST_F(PlannerProgram, StandardOutputClosedEarlyIsAFailedWrite)
{
    write("cuts.csv", "A,d,96,3\nB,d,23 5/8,4\n");
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[0]);
    const auto intoThePipe = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(),
                         {"sh", "-c", "exec \"$0\" \"$@\" >&" + std::to_string(pipeEnds[1]), TILSA_PLAN, "cuts.csv"});
        Process program(arguments, options());
        return finished(program.wait(std::chrono::seconds(60)));
    };

    // The plan itself: the files go with it.
    const Run data = intoThePipe({"--csv", "-", "-o", "plan.pdf"});
    EXPECT_EQ(data.status, 1);
    EXPECT_EQ(data.err, "tilsa-plan: standard output: cannot be written\n");
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv"}));

    // Only the summary, after every file is in place: the files stay.
    const Run summary = intoThePipe({"--json", "plan.json"});
    EXPECT_EQ(summary.status, 1);
    EXPECT_EQ(summary.err,
              "tilsa-plan: standard output: the summary could not be written; every output asked for is written\n");
    EXPECT_EQ(nlohmann::json::parse(readFile(folder / "plan.json"))["dimensions"][0]["barCount"], 2);
    close(pipeEnds[1]);
}

// A run killed where no handler runs (SIGKILL, a power cut) leaves its
// temporaries, named with its pid. The next run that writes into their
// folder removes them, and nothing else: not a temporary whose process
// lives, nor what only looks like one.
TEST_F(PlannerProgram, TheNextRunRemovesTheTemporariesOfAKilledRun)
{
    write("cuts.csv", "A,d,96,3\nB,d,23 5/8,4\n");
    ASSERT_EQ(mkfifo((folder / "blocked.csv").c_str(), 0644), 0);
    std::string killed;
    {
        Process program({TILSA_PLAN, "cuts.csv", "-o", "plan.pdf", "--json", "plan.json", "--csv", "blocked.csv"},
                        options());
        ASSERT_TRUE(temporariesAppear(folder.path(), 2));
        ASSERT_EQ(kill(program.pid(), SIGKILL), 0);
        program.wait(std::chrono::seconds(30));
        killed = ".tilsa-plan-" + std::to_string(program.pid()) + "-";
    }
    const std::vector<std::string> left = listFolder(folder.path());
    ASSERT_EQ(std::count_if(left.begin(), left.end(),
                            [&](const std::string& name) {
                                return name.rfind(killed, 0) == 0 && name.size() == killed.size() + 6;
                            }),
              2);

    const std::string pid = killed.substr(12, killed.size() - 13);
    std::vector<std::string> kept = {
        ".tilsa-plan-" + std::to_string(getpid()) + "-Alive1",  // this test's process lives
        killed + "Short",
        killed + "abcDEF.bak",
        killed + "abc-EF",
        ".tilsa-plan-0" + pid + "-abcDEF",
        ".tilsa-plan-" + pid + "abcDEF",
        "tilsa-plan-" + pid + "-abcDEF",
    };
    for (const std::string& name : kept)
        write(name, "someone's");
    ASSERT_EQ(mkdir((folder / (killed + "Folder")).c_str(), 0755), 0);
    ASSERT_EQ(symlink("cuts.csv", (folder / (killed + "Linked")).c_str()), 0);
    kept.insert(kept.end(), {killed + "Folder", killed + "Linked", "blocked.csv", "cuts.csv", "plan.csv"});
    std::sort(kept.begin(), kept.end());

    const Run result = run({"cuts.csv", "--csv", "plan.csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(listFolder(folder.path()), kept);
}

// 600 pieces of 250" to 500.9", in tenths, on bars of 1000" and 777": the
// method best keeps looking for a plan that buys less material for as long
// as it is let.
std::string hardCutList()
{
    std::string list;
    std::mt19937 random(7);
    for (int line = 1; line <= 600; ++line) {
        const unsigned inches = 250 + random() % 251;
        list +=
            "P" + std::to_string(line) + ",d," + std::to_string(inches) + "." + std::to_string(random() % 10) + ",1\n";
    }
    return list;
}

// The Ctrl-C comes while the hard dimension is searched: its plan may yet
// be proven optimal as the search ends. The triplets come after it, and
// are stopped before their search begins: first fit's plan, short of the
// bound, is what they get, marked; its offcuts consolidated into one long
// one.
TEST_F(PlannerProgram, ACtrlCDuringTheSearchWritesTheBestPlanMarkedStopped)
{
    const std::string cutList = hardCutList() + tripletCutList(20, "e");
    write("cuts.csv", cutList);
    Process program({TILSA_PLAN, "cuts.csv", "--stock", "d=1000,777", "--stock", "e=1000", "--time-limit", "600",
                     "--json", "plan.json", "-o", "plan.pdf"},
                    options());
    // Reading and first fit take milliseconds: a second of work is the search.
    ASSERT_TRUE(worksFor(program.pid(), 1.0));
    ASSERT_EQ(kill(program.pid(), SIGINT), 0);
    const Run result = finished(program.wait(std::chrono::seconds(60)));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\ne: 22 bars (22 x 1000\"), 22000\" bought, 9.1% waste, longest offcut 750\"; stopped "
                              "before the end: not proven optimal; a plan may exist with up to 2 bars fewer\n"),
              std::string::npos)
        << result.out;

    verifiedJson("plan.json", linesOf(cutList));
    const nlohmann::json plan = nlohmann::json::parse(readFile(folder / "plan.json"));
    EXPECT_EQ(plan["dimensions"][0]["stopped"], !plan["dimensions"][0]["optimal"]);
    EXPECT_EQ(plan["dimensions"][1]["stopped"], true);
    EXPECT_EQ(plan["dimensions"][1]["optimal"], false);
    EXPECT_NE(pdftotext(folder / "plan.pdf").find("stopped before the end: not proven optimal"), std::string::npos);
}

}  // namespace
