#include "PdfReading.h"
#include "PlannerProgram.h"

#include "cutting/core/Objective.h"

#include <nlohmann/json.hpp>

namespace {

// The stock of a dimension as the JSON gives it, and its plan, each bar on
// the stock type of its length and origin; checked by the verifier with
// the claim the JSON makes of it.
struct RackJob {
    CuttingProblem problem;
    SolvedPlan solved;
    nlohmann::json dimension;
};

RackJob verifiedRackJob(const nlohmann::json& dimension, const std::vector<Demand>& demands)
{
    RackJob job;
    job.dimension = dimension;
    job.problem.demands = demands;
    for (const nlohmann::json& stock : dimension["stock"]) {
        const Rational length = exactly(stock["length"].get<double>());
        std::optional<long long> count;
        if (!stock["count"].is_null())
            count = stock["count"].get<long long>();
        job.problem.stock.push_back(
            {length, count, exactly(stock["cost"].get<double>()), stock["fromRack"].get<bool>()});
    }
    std::map<int, std::uint32_t> demandOfLine;
    for (std::uint32_t d = 0; d < demands.size(); ++d)
        demandOfLine[demands[d].line] = d;
    for (const nlohmann::json& bar : dimension["bars"]) {
        Bar& cut = job.solved.result.plan.bars.emplace_back();
        const Rational length = exactly(bar["stockLength"].get<double>());
        const auto type = std::find_if(job.problem.stock.begin(), job.problem.stock.end(), [&](const StockType& t) {
            return t.length == length && fromRack(t) == bar["fromRack"].get<bool>();
        });
        EXPECT_NE(type, job.problem.stock.end());
        cut.stockType = static_cast<std::size_t>(type - job.problem.stock.begin());
        for (const nlohmann::json& piece : bar["cuts"])
            cut.cuts.push_back(demandOfLine.at(piece["line"].get<int>()));
    }
    job.solved.costs = costsOf(job.problem).value();
    job.solved.value = planValue(job.solved.costs, job.solved.result.plan);
    EXPECT_EQ(verifyClaim(job.problem, job.solved), "");
    EXPECT_EQ(dimension["value"].get<double>(), job.solved.costs.inObjective(job.solved.value));
    return job;
}

// Bars cut per origin: {bought, from the rack}; the JSON's own counts agree.
std::pair<long long, long long> barsByOrigin(const RackJob& job)
{
    std::pair<long long, long long> bars{0, 0};
    for (const Bar& bar : job.solved.result.plan.bars)
        ++(fromRack(job.problem.stock[bar.stockType]) ? bars.second : bars.first);
    EXPECT_EQ(job.dimension["bought"]["bars"].get<long long>(), bars.first);
    EXPECT_EQ(job.dimension["fromRack"]["bars"].get<long long>(), bars.second);
    return bars;
}

}  // namespace

// Two offcuts on the rack hold a bar's worth of pieces: the plan buys one
// bar fewer and cuts both, where pricing them at their length (as bought
// stock) buys the bar instead.
TEST_F(PlannerProgram, TheRackIsCutBeforeABarIsBought)
{
    write("cuts.csv", "A,d,48,6\n");
    const std::vector<Demand> pieces = {{"A", 48, 6, 1}};
    write("rack.csv", "dimension,length,count,cost\nd,100,,20\nd,200,,45\nd,50,1,\nd,50.5,1,0\n");
    write("priced.csv", "dimension,length,count,cost\nd,100,,20\nd,200,,45\nd,50,1,50\nd,50.5,1,50.5\n");
    const Run rack = run({"cuts.csv", "--stock-file", "rack.csv", "--json", "rack.json", "-o", "rack.pdf"});
    ASSERT_EQ(rack.status, 0) << rack.err;
    const Run priced = run({"cuts.csv", "--stock-file", "priced.csv", "--json", "priced.json"});
    ASSERT_EQ(priced.status, 0) << priced.err;

    const nlohmann::json rackPlan = nlohmann::json::parse(readFile(folder / "rack.json"))["dimensions"][0];
    const RackJob fromRack = verifiedRackJob(rackPlan, pieces);
    EXPECT_EQ(barsByOrigin(fromRack), std::make_pair(2LL, 2LL));
    const RackJob bought =
        verifiedRackJob(nlohmann::json::parse(readFile(folder / "priced.json"))["dimensions"][0], pieces);
    EXPECT_EQ(barsByOrigin(bought), std::make_pair(3LL, 0LL));

    // What is proven, and bought apart from what comes from the rack.
    EXPECT_TRUE(rackPlan["optimal"].get<bool>());
    EXPECT_TRUE(rackPlan["rackFirst"].get<bool>());
    EXPECT_EQ(rackPlan["proven"], "cost, then rack length");
    EXPECT_EQ(rackPlan["objective"], "cost");
    EXPECT_EQ(rackPlan["value"], 40.0);
    EXPECT_EQ(rackPlan["bought"], nlohmann::json({{"bars", 2}, {"length", 200.0}, {"cost", 40.0}}));
    EXPECT_EQ(rackPlan["fromRack"], nlohmann::json({{"bars", 2}, {"length", 100.5}}));
    EXPECT_EQ(rackPlan["cost"], 40.0);
    EXPECT_EQ(rackPlan["materialBought"], 200.0);
    const std::string line = "2 bought (200\", cost 40), 2 from the rack (100 1/2\")";
    EXPECT_NE(rack.out.find(line), std::string::npos) << rack.out;
    const std::string proven = "optimal: least bought cost, then least rack length cut";
    EXPECT_NE(rack.out.find(proven), std::string::npos) << rack.out;
    const std::string sheet = pdftotext(folder / "rack.pdf");
    EXPECT_NE(sheet.find(line), std::string::npos) << sheet;
    EXPECT_NE(sheet.find(proven), std::string::npos) << sheet;
    // Without a rack, as before: neither the rack nor its objective named.
    const nlohmann::json pricedPlan = nlohmann::json::parse(readFile(folder / "priced.json"))["dimensions"][0];
    EXPECT_FALSE(pricedPlan["rackFirst"].get<bool>());
    EXPECT_EQ(pricedPlan["proven"], "cost");
    EXPECT_NE(priced.out.find("300\" bought, 4.0% waste"), std::string::npos) << priced.out;
    EXPECT_EQ(priced.out.find("rack"), std::string::npos) << priced.out;
}

// The rack a job leaves, read back as the next job's stock beside bought
// bars, is cut before anything is bought.
TEST_F(PlannerProgram, TheRackAJobLeavesIsTheNextJobsFirstStock)
{
    write("first.csv", "A,d,70,2\n");
    write("stock.csv", "dimension,length,count\nd,120,\n");
    const Run first = run({"first.csv", "--stock-file", "stock.csv", "--keep", "24", "--offcuts-out", "rack.csv"});
    ASSERT_EQ(first.status, 0) << first.err;
    write("next.csv", "B,d,48,2\n");
    const Run next = run({"next.csv", "--stock-file", "rack.csv", "--stock", "d=96", "--json", "next.json"});
    ASSERT_EQ(next.status, 0) << next.err;
    const RackJob job =
        verifiedRackJob(nlohmann::json::parse(readFile(folder / "next.json"))["dimensions"][0], {{"B", 48, 2, 1}});
    // Priced at their length, the two 50" offcuts would lose to one 96" bar.
    EXPECT_EQ(barsByOrigin(job), std::make_pair(0LL, 2LL));
    EXPECT_NE(next.out.find("0 bought (0\"), 2 from the rack (100\")"), std::string::npos) << next.out;
}
