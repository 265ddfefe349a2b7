/*
 * Packs random cut lists and checks what a valid plan must satisfy, without working out an
 * expected plan. randomCutList draws the parts, the test presets some stock lengths, and
 * groupByDimension fills in the others before buildCutPlan runs. expectPlanInvariants then holds
 * the plan against the same list and table, where every planned dimension must have a length.
 */
#include "Planning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace {

// A random cut list as a user might type it over a long day: dimensions
// whose labels differ only in case or spaces, lengths that repeat or differ
// in the last digits, quantities up to the bound.
CutList randomCutList(std::mt19937_64& random, long long maxPieces)
{
    // Labels count as equal only when they match exactly, so the five spellings of 1 x 1 are five
    // dimensions.
    const char* labels[] = {"1 x 1", "1 X 1", "1 x 1 ", " 1 x 1", "1  x 1", "2 x 2", "Flat 3/16"};
    auto integer = [&](long long low, long long high) {
        return std::uniform_int_distribution<long long>(low, high)(random);
    };
    CutList cutList;
    long long pieces = 0;
    const long long partCount = integer(0, 40);
    for (long long p = 0; p < partCount && pieces < maxPieces; ++p) {
        double length = 0;
        switch (integer(0, 3)) {
        case 0: length = static_cast<double>(integer(1, 30000)) / 100; break;
        case 1:  // equal to an earlier length
            // Each pass adds one part, so p is also the number of parts so far and p - 1 the last
            // index.
            length = cutList.empty() ? 48 : cutList[static_cast<std::size_t>(integer(0, p - 1))].length;
            break;
        case 2:  // a hair above the previous length
            length = std::nextafter(cutList.empty() ? 96.0 : cutList.back().length, 1e9);
            break;
        default: length = cutList.empty() ? 10 : cutList.back().length + 0.001; break;
        }
        // About one part in ten may ask for the whole bound. The minimum cuts a draw to what is
        // left: with 480 of 500 pieces used, 30 becomes 20. The loop condition keeps at least 1
        // left.
        const long long mostPieces = integer(0, 9) == 0 ? maxPieces : 30;
        const int quantity = static_cast<int>(std::min(integer(1, mostPieces), maxPieces - pieces));
        pieces += quantity;
        cutList.push_back({"P" + std::to_string(integer(0, 9)), length, quantity, labels[integer(0, 6)]});
    }
    return cutList;
}

void expectPlanInvariants(const CutList& cutList, const StockLengthTable& stockLengths, const CutPlan& plan)
{
    std::set<std::string> dimensions;
    for (const Part& part : cutList)
        dimensions.insert(part.dimension);
    ASSERT_EQ(plan.size(), dimensions.size());

    for (const auto& [dimension, stocks] : plan) {
        SCOPED_TRACE("dimension \"" + dimension + "\"");
        ASSERT_EQ(dimensions.count(dimension), 1u);
        ASSERT_EQ(stockLengths.count(dimension), 1u);
        const double stockLength = stockLengths.at(dimension);

        // Every piece exactly once: the same multiset, bit for bit.
        std::vector<double> pieces;
        for (const Part& part : cutList)
            if (part.dimension == dimension)
                pieces.insert(pieces.end(), static_cast<std::size_t>(part.quantity), part.length);
        std::vector<double> cuts;
        for (const StockCuts& stock : stocks)
            cuts.insert(cuts.end(), stock.begin(), stock.end());
        // Sorting both sides drops the order of placing, so only the lengths and how often each
        // occurs are compared.
        std::sort(pieces.begin(), pieces.end());
        std::sort(cuts.begin(), cuts.end());
        ASSERT_EQ(cuts, pieces);

        ASSERT_FALSE(stocks.empty());
        for (std::size_t s = 0; s < stocks.size(); ++s) {
            const StockCuts& stock = stocks[s];
            ASSERT_FALSE(stock.empty()) << "stock " << s + 1;
            // Read backwards, the cuts must ascend, which means longest first; equal neighbours
            // pass.
            ASSERT_TRUE(std::is_sorted(stock.rbegin(), stock.rend())) << "stock " << s + 1;
            if (s > 0) {
                // Pieces are placed longest first, so a stock opened later cannot start with a
                // longer piece.
                ASSERT_LE(stock.front(), stocks[s - 1].front()) << "stock " << s + 1;
            }
            // Adds in stored order, as the packer's rule does. Another order could round
            // differently and put a full stock a hair above its length.
            double used = 0.0;
            for (double cut : stock)
                used += cut;
            const bool lonePieceTooLong = stock.size() == 1 && stock.front() > stockLength;
            ASSERT_TRUE(used <= stockLength || lonePieceTooLong) << "stock " << s + 1 << " uses " << used;
        }
    }
}

TEST(PlanProperties, RandomCutListsPackIntoValidPlans)
{
    const unsigned seed = 1215;
    std::mt19937_64 random(seed);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        // Most lists are small; every tenth may hold as many pieces as a cut list can.
        const CutList cutList = randomCutList(random, round % 10 == 0 ? kMaxWindowPieces : 500);
        // A length of 1 makes many pieces too long for their stock, while the other is the largest
        // 32-bit int. A preset label that no part uses must not appear in the plan.
        StockLengthTable stockLengths = {{"1 X 1", 1}, {"2 x 2", 2147483647}};
        for (const Part& part : cutList)
            if (stockLengths.count(part.dimension) == 0 && random() % 2 == 0)
                stockLengths[part.dimension] = static_cast<int>(random() % 500 + 1);
        const CutPlan plan = buildCutPlan(groupByDimension(cutList, stockLengths), stockLengths);
        expectPlanInvariants(cutList, stockLengths, plan);
        // A failed ASSERT leaves only the helper that it is in, so the loop has to stop here by
        // itself.
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
