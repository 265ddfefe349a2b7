#include "PlannedCuts.h"
#include "StockList.h"

#include <gtest/gtest.h>

namespace {

Rational exact(long long num, long long den) { return Rational::fraction(num, den).value(); }

// One bar of 100" holding `pieces` in order; the dimension's shortest
// piece is the shortest of them.
CuttingProblem oneBar(std::vector<Rational> pieces, Rational kerf, Rational trim = 0)
{
    CuttingProblem problem;
    problem.dimension = "d";
    problem.stock = {{100, std::nullopt, 100}};
    problem.kerf = kerf;
    problem.trim = trim;
    for (Rational piece : pieces)
        problem.demands.push_back({"P", piece, 1});
    return problem;
}

TEST(Offcuts, TheCutThatFreesAnOffcutTakesItsKerfAndShortLeftoversAreWaste)
{
    struct Case {
        std::vector<Rational> pieces;
        Rational kerf, trim;
        std::optional<Rational> keep;
        const char* text;
    };
    const Rational eighth = exact(1, 8);
    const Case cases[] = {
        {{30}, eighth, 0, std::nullopt, "offcut 69 7/8\""},
        {{30}, eighth, 1, std::nullopt, "offcut 68 7/8\""},        // the trim comes off first
        {{30}, eighth, 0, exact(559, 8), "KEEP offcut 69 7/8\""},  // at least --keep: kept
        {{30}, eighth, 0, 70, "offcut 69 7/8\""},
        {{40, 30}, eighth, 0, std::nullopt, "waste 29 7/8\""},       // frees 29 3/4", shorter than any piece
        {{40, 30}, eighth, 0, 12, "KEEP offcut 29 3/4\""},           // unless --keep asks for it
        {{50, exact(799, 8)}, eighth, 0, std::nullopt, "no waste"},  // the last piece ends at the bar's end
        {{exact(1599, 16)}, eighth, 0, 0, "waste 1/16\""},           // no more than the kerf: all dust
    };
    for (const Case& c : cases) {
        const CuttingProblem problem = oneBar(c.pieces, c.kerf, c.trim);
        CuttingPlan plan{{{0, {}}}};
        for (std::uint32_t d = 0; d < problem.demands.size(); ++d)
            plan.bars[0].cuts.push_back(d);
        EXPECT_EQ(barEndText(barEnds(problem, plan, c.keep).at(0), LengthFormat{}), c.text) << c.text;
    }
}

// The rack file of a planned job, read back as a stock file in another
// unit: the same lengths and counts, all on hand.
TEST(Offcuts, TheRackFileReadsBackAsTheSameRack)
{
    PlannedCuts cuts;
    cuts.format = {LengthUnit::mm};
    PlannedDimension& dimension = cuts.dimensions.emplace_back();
    dimension.keep = 500;
    dimension.problem.dimension = "40, flat";  // quoted in the file
    dimension.problem.kerf = 4;
    dimension.problem.demands = {{"A", 2450, 3}, {"B", exact(1673, 2), 1}};
    dimension.problem.stock = {{6000, std::nullopt, 6000}, {3000, 3, 0}};
    dimension.onHand = {false, true};
    // 2450 + 2450 on 6000 mm frees 1092 mm; 2450 on 3000 frees 546, and
    // 836.5 on 3000 frees 2159.5; one 3000 stays on the rack.
    dimension.solved.result.plan.bars = {{0, {0, 0}}, {1, {0}}, {1, {1}}};

    const std::string csv = rackCsv(cuts);
    // New IDs go to the offcuts in plan order, then to the rack bar that
    // had none.
    EXPECT_EQ(csv,
              "dimension,length,id\n"
              "\"40, flat\",3000 mm,R4\n\"40, flat\",2159.5 mm,R3\n\"40, flat\",1092 mm,R1\n\"40, flat\",546 mm,R2\n");
    const StockList rack = readStockFile(csv, LengthUnit::in);
    ASSERT_TRUE(rack.problems.empty()) << rack.problems.kept()[0].what;
    const Rational millimetres[] = {3000, exact(4319, 2), 1092, 546};
    ASSERT_EQ(rack.entries.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(rack.entries[k].dimension, "40, flat");
        EXPECT_EQ(rack.entries[k].type.length, converted(millimetres[k], LengthUnit::mm, LengthUnit::in).value());
        EXPECT_EQ(rack.entries[k].type.count, 1);
        EXPECT_TRUE(rack.entries[k].onHand);
    }

    // With --keep 1000, the 546 mm offcut stays out.
    dimension.keep = 1000;
    EXPECT_EQ(rackCsv(cuts).find("546 mm"), std::string::npos);
}

}  // namespace
