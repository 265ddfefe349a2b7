#include "PlannerProgram.h"

#include <set>

namespace {

class FewerPatterns : public PlannerProgram {
protected:
    nlohmann::json plan(const std::string& name) { return nlohmann::json::parse(readFile(folder / name)); }
};

// The different bars of a dimension as the JSON gives its bars: a stock
// length and the lengths cut from it.
std::size_t patternsOf(const nlohmann::json& dimension)
{
    std::set<std::pair<double, std::multiset<double>>> patterns;
    for (const nlohmann::json& bar : dimension["bars"]) {
        std::multiset<double> lengths;
        for (const nlohmann::json& cut : bar["cuts"])
            lengths.insert(cut["length"].get<double>());
        patterns.emplace(bar["stockLength"].get<double>(), lengths);
    }
    return patterns.size();
}

// Each list planned without and with the option: the plan with it is
// sound, worth what the plan without it is worth with the same bound and
// claim, and has no more different bars, fewer where `fewer` says so; the
// summary and the JSON count them both ways, and without the option the
// JSON does not.
TEST_F(FewerPatterns, FewerDifferentBarsAtTheSameValue)
{
    struct Case {
        const char* what;
        std::string cutList;
        std::vector<std::string> options;
        Rational kerf;
        bool fewer;
    };
    const Case cases[] = {
        {"one stock length", "A,d,30,12\nB,d,20,18\nC,d,50,6\nD,d,45,4\n", {"--stock", "d=100"}, 0, true},
        {"two stock lengths and a kerf",
         "A,d,30,12\nB,d,20,18\nC,d,50,6\nD,d,45,4\n",
         {"--stock", "d=96,144", "--kerf", "1/8"},
         fraction(1, 8),
         true},
        {"triplets that fill every bar exactly: nothing to merge", tripletCutList(6), {"--stock", "d=1000"}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("cuts.csv", c.cutList);
        std::vector<std::string> arguments = {"cuts.csv", "--json", "before.json", "--force"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Run before = run(arguments);
        ASSERT_EQ(before.status, 0) << before.err;
        arguments[2] = "after.json";
        arguments.push_back("--fewer-patterns");
        const Run after = run(arguments);
        ASSERT_EQ(after.status, 0) << after.err;
        verifiedJson("after.json", linesOf(c.cutList), c.kerf);

        const nlohmann::json without = plan("before.json")["dimensions"][0], with = plan("after.json")["dimensions"][0];
        for (const char* key : {"objective", "value", "lowerBound", "optimal", "barCount", "materialBought"})
            EXPECT_EQ(with[key], without[key]) << key;
        EXPECT_FALSE(without.contains("differentBars"));
        EXPECT_EQ(with["differentBarsBefore"], patternsOf(without));
        EXPECT_EQ(with["differentBars"], patternsOf(with));
        if (c.fewer)
            EXPECT_LT(patternsOf(with), patternsOf(without));
        else
            EXPECT_EQ(patternsOf(with), patternsOf(without));
        const std::string counts = std::to_string(patternsOf(with)) + " different bars (" +
                                   std::to_string(patternsOf(without)) + " before --fewer-patterns)";
        EXPECT_NE(after.out.find(counts), std::string::npos) << after.out;
        EXPECT_EQ(before.out.find("different bar"), std::string::npos) << before.out;
    }
}

}  // namespace
