#include "PlannerProgram.h"

#include <atomic>
#include <thread>

namespace {

// 20,000 pieces, 50 each of 400 lengths in tenths, to cut with a kerf
// from bars of 144" and 96" at costs not in proportion to their lengths
// and 300 rack bars of 120" (kBigStock): too many for the search to prove
// before its work is done, so it ends on the work limit.
std::string bigCutList()
{
    std::string list;
    std::mt19937 random(5);
    for (int line = 1; line <= 400; ++line) {
        const unsigned length = 200 + random() % 750;
        list += "P" + std::to_string(line) + ",d," + std::to_string(length / 10) + "." + std::to_string(length % 10) +
                ",50\n";
    }
    return list;
}

const char* const kBigStock = "dimension,length,count,cost\nd,144,,40\nd,96,,29\nd,120,300,0\n";

// Keeps every core busy until it goes out of scope.
class BusyCores {
public:
    BusyCores()
    {
        for (unsigned k = 0; k < std::max(2u, std::thread::hardware_concurrency()); ++k)
            threads_.emplace_back([this] {
                unsigned long long spins = 0;
                while (!done_.load(std::memory_order_relaxed))
                    ++spins;
                sink_ += spins;
            });
    }
    ~BusyCores()
    {
        done_ = true;
        for (std::thread& thread : threads_)
            thread.join();
    }

private:
    std::atomic<bool> done_{false};
    std::atomic<unsigned long long> sink_{0};
    std::vector<std::thread> threads_;
};

TEST_F(PlannerProgram, TheSameInputGivesTheSamePlanWhateverTheLoad)
{
    const std::string cutList = bigCutList();
    write("cuts.csv", cutList);
    write("stock.csv", kBigStock);
    // The same run, its outputs named `json`, with the report's date fixed.
    const auto plan = [&](const std::string& json) {
        Process::Options fixedDate = options();
        fixedDate.environment["SOURCE_DATE_EPOCH"] = "1700000000";
        Process program({TILSA_PLAN, "cuts.csv", "--stock-file", "stock.csv", "--kerf", "1/8", "--time-limit", "600",
                         "--json", json},
                        fixedDate);
        return finished(program.wait(std::chrono::seconds(300)));
    };
    const Run quiet = plan("quiet.json");
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_NE(quiet.out.find("; not proven optimal"), std::string::npos) << quiet.out;
    EXPECT_EQ(quiet.out.find("stopped"), std::string::npos) << quiet.out;
    Run busy;
    {
        BusyCores cores;
        busy = plan("busy.json");
    }
    ASSERT_EQ(busy.status, 0) << busy.err;
    EXPECT_EQ(busy.out, quiet.out);
    EXPECT_TRUE(readFile(folder / "busy.json") == readFile(folder / "quiet.json"));
    verifiedJson("quiet.json", linesOf(cutList), fraction(1, 8));
}

TEST_F(PlannerProgram, ATimeLimitThatBindsIsSaidAndThePlanStillHolds)
{
    const std::string cutList = bigCutList();
    write("cuts.csv", cutList);
    const Run result =
        run({"cuts.csv", "--stock", "d=144,96", "--kerf", "1/8", "--time-limit", "0.01", "--json", "plan.json"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("; not proven optimal: a plan may exist with up to "), std::string::npos) << result.out;
    const std::string planLine = result.out.substr(0, result.out.find('\n') + 1);
    EXPECT_EQ(planLine.substr(planLine.size() - 28), "; stopped by the time limit\n") << result.out;
    verifiedJson("plan.json", linesOf(cutList), fraction(1, 8));
}

}  // namespace
