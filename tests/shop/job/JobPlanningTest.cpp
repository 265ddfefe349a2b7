// A job planned as tilsa-plan plans the same files, its messages naming
// rows rather than lines of a file the user never saw.

#include "JobPlanning.h"
#include "JobOutputs.h"
#include "TempDir.h"
#include "cutting/Verifier.h"

#include <gtest/gtest.h>

namespace {

// The settings keep their defaults, so a test sets only those it is about.
Job jobOf(std::vector<CutRow> cuts, std::vector<StockRow> stock)
{
    Job job;
    job.cuts = std::move(cuts);
    job.stock = std::move(stock);
    return job;
}

TEST(JobPlanning, PlansAsTilsaPlanDoesWithTheJobsSettings)
{
    Job job = jobOf({{"A", "2x4", "36", "4"}, {"B", "2x4", "600 mm", "2"}}, {{"2x4", "8'", "", "", ""}});
    job.settings.kerf = "1/8";
    const JobPlan plan = planJob(job, {});
    // These two checks are fatal because the lines after them reach into plan.cuts, which a
    // refused job leaves empty.
    ASSERT_EQ(plan.status, kDone);
    ASSERT_TRUE(plan.cuts);
    const PlannedDimension& dimension = plan.cuts->dimensions.at(0);
    // An empty answer means the claim holds. Checking the solution against its own problem leaves
    // the solver free to pick another valid arrangement, which a comparison with one fixed layout
    // would not.
    EXPECT_EQ(verifyClaim(dimension.problem, dimension.solved), "");
    EXPECT_EQ(dimension.problem.kerf, Rational::fraction(1, 8).value());
    // A demand's line is one above its row, so B in the second row has 2 + 1 = 3.
    EXPECT_EQ(dimension.problem.demands[1].line, 3);  // row 2
}

// A job with no stock plans on the default bars the stock tab names, as
// tilsa-plan does without a stock file.
TEST(JobPlanning, NoStockPlansOnTheDefaultBars)
{
    const JobPlan plan = planJob(jobOf({{"A", "2x4", "36", "4"}}, {}), {});
    ASSERT_EQ(plan.status, kDone) << ::testing::PrintToString(plan.messages);
    ASSERT_TRUE(plan.cuts);
    const PlannedDimension& dimension = plan.cuts->dimensions.at(0);
    EXPECT_EQ(verifyClaim(dimension.problem, dimension.solved), "");
    // Tells bars taken from the defaults from bars the job listed.
    EXPECT_TRUE(dimension.defaultStock);
}

TEST(JobPlanning, MessagesNameRowsInTilsaPlansWords)
{
    struct Case {
        const char* name;
        Job job;
        int status;
        const char* message;
    };
    // In the second case one bar of 96 holds a single 50, as two would need 100, so 2 of the 3
    // pieces are left over. In the first the count is blank, and still no number of 96 bars helps
    // a piece of 120.
    const Case cases[] = {
        {"a piece no stock holds", jobOf({{"A", "d", "10", "1"}, {"B", "d", "120", "1"}}, {{"d", "96", "", "", ""}}),
         kBadInput, "row 2: a piece of 120\" is longer than any stock of \"d\" holds (the longest is 96\")"},
        {"stock on hand too short", jobOf({{"A", "d", "50", "3"}}, {{"d", "96", "1", "", ""}}), kBadInput,
         "\"d\": the stock on hand cannot hold every piece; left over: 2 x 50\" \"A\" (row 1)"},
        {"a stock row that cannot be read", jobOf({{"A", "d", "10", "1"}}, {{"d", "ten", "", "", ""}}), kBadInput,
         "stock row 1: length \"ten\""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const JobPlan plan = planJob(test.job, {});
        EXPECT_EQ(plan.status, test.status);
        EXPECT_FALSE(plan.cuts);
        bool said = false;
        // Searching back from position 0 can match only at the start of a message, so the last
        // case may give just the beginning of its text. Other messages may stand beside the one
        // looked for.
        for (const std::string& message : plan.messages)
            said = said || message.rfind(test.message, 0) == 0;
        EXPECT_TRUE(said) << ::testing::PrintToString(plan.messages);
    }
}

TEST(JobOutputs, WritesEveryChosenOutputOrNone)
{
    TempDir folder;
    const Job job = jobOf({{"A", "d", "30", "2"}}, {{"d", "96", "", "", ""}});
    const JobPlan plan = planJob(job, {});
    OutputChoice all{true, true, true, true, true, true};
    WrittenOutputs written = writeJobOutputs(job, plan, all, folder.path(), "cabinet", false);
    ASSERT_EQ(written.problem, "");
    // The whole folder is compared, so a stray file left by the writing would fail here too.
    EXPECT_EQ(listFolder(folder.path()),
              (std::vector<std::string>{"cabinet-buy.csv", "cabinet-cuts.csv", "cabinet-labels.pdf", "cabinet-rack.csv",
                                        "cabinet.json", "cabinet.pdf"}));

    // A name taken stops all of them until replacing is asked for; a folder
    // that is not there writes nothing.
    writeFile(folder / "cabinet.json", "mine");
    // The last argument allows replacing. It is false here, and the text "mine" shows whether the
    // file was touched.
    written = writeJobOutputs(job, plan, all, folder.path(), "cabinet", false);
    EXPECT_TRUE(written.taken);
    EXPECT_EQ(readFile(folder / "cabinet.json"), "mine");
    // Replacing is allowed this time, so the missing folder is what stops the writing: taken stays
    // false and the problem names the path.
    written = writeJobOutputs(job, plan, all, folder / "gone", "cabinet", true);
    EXPECT_FALSE(written.taken);
    EXPECT_NE(written.problem.find("gone"), std::string::npos);
    written = writeJobOutputs(job, plan, all, folder.path(), "cabinet", true);
    EXPECT_EQ(written.problem, "");
    EXPECT_NE(readFile(folder / "cabinet.json"), "mine");
}

}  // namespace
