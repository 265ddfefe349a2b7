/*
 * Checks optimizeCuts against packings worked out by hand and, on random lists, against the plain
 * reference packer. Pieces are taken longest first, and each goes into the first stock whose cuts,
 * added up in double, still stay within the stock length with the piece included; otherwise it
 * opens a new stock. One rounded bit can move a piece to another stock, so the random tests
 * compare results byte by byte.
 */
#include "optimizeCuts.h"
#include "ReferencePacker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

using Stocks = std::vector<StockCuts>;

// Takes the stocks by value, so the caller's list stays as it was and the filled copy comes back.
// Without a third argument the packing starts with no stocks.
Stocks pack(const std::vector<Part>& parts, double stockLength, Stocks stocks = {})
{
    optimizeCuts(parts, stockLength, stocks);
    return stocks;
}

Part piece(double length, int quantity) { return Part{"", length, quantity, "1 x 1"}; }

// Equal sizes must be established before memcmp, which reads as many bytes from b as a holds.
// Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal.
bool sameBits(const Stocks& a, const Stocks& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t s = 0; s < a.size(); ++s)
        if (a[s].size() != b[s].size() || std::memcmp(a[s].data(), b[s].data(), a[s].size() * sizeof(double)) != 0)
            return false;
    return true;
}

TEST(OptimizeCuts, PacksLongestFirstIntoTheFirstStockWithRoom)
{
    // In packing order: 50, 46, 30, 30, 20, 20, 20. 50 + 46 fills the first stock of 96, 30 + 30 +
    // 20 makes 80, and the next 20 would make 100, so the last two open a third stock.
    const std::vector<Part> parts = {{"A", 30, 2, "d"}, {"B", 50, 1, "d"}, {"", 20, 3, "d"}, {"D", 46, 1, "d"}};
    EXPECT_EQ(pack(parts, 96), (Stocks{{50, 46}, {30, 30, 20}, {20, 20}}));
}

TEST(OptimizeCuts, DecidesCloseCasesInIeeeDoubleWithoutTolerance)
{
    // 128.3 + 127.9 + 31.8 is 288.00000000000006 in double: above 288.
    EXPECT_EQ(pack({piece(128.3, 1), piece(127.9, 1), piece(31.8, 1)}, 288), (Stocks{{128.3, 127.9}, {31.8}}));
}

TEST(OptimizeCuts, EdgeCases)
{
    struct Case {
        const char* what;
        std::vector<Part> parts;
        double stockLength;
        Stocks expected;
    };
    // With pieces longer than the stock, each 100 finds no room and opens its own stock of 96. 100
    // + 10 is too long as well, so the three 10s share a third.
    const Case cases[] = {
        {"no parts", {}, 288, {}},
        {"quantities of 0 and below add nothing", {piece(10, 0), piece(20, -3)}, 288, {}},
        {"a piece exactly filling the room fits", {piece(50, 1), piece(46, 1)}, 96, {{50, 46}}},
        {"a piece as long as the stock fills it", {piece(288, 2)}, 288, {{288}, {288}}},
        {"pieces longer than the stock go alone", {piece(100, 2), piece(10, 3)}, 96, {{100}, {100}, {10, 10, 10}}},
        {"stock length 1, pieces of 1", {piece(1, 3)}, 1, {{1}, {1}, {1}}},
        {"stock length 1, pieces of 0.5", {piece(0.5, 3)}, 1, {{0.5, 0.5}, {0.5}}},
        // 0.2 added four times is 0.8, and 0.8 + 0.2 is 1 exactly, although
        // 1 - 0.8 is a hair below 0.2.
        {"five pieces of 0.2 fill a stock of 1", {piece(0.2, 6)}, 1, {{0.2, 0.2, 0.2, 0.2, 0.2}, {0.2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pack(c.parts, c.stockLength), c.expected) << c.what;
}

TEST(OptimizeCuts, FillsStocksPresentOnEntryFirstAndOnlyAppends)
{
    // The first 80 brings 200 to 280. The second would make 360 in either stock, so it opens a
    // third. The 5 then fits the first stock, at 285.
    const Stocks before = {{200}, {250, 30}};
    EXPECT_EQ(pack({piece(80, 2), piece(5, 1)}, 288, before), (Stocks{{200, 80, 5}, {250, 30}, {80}}));
}

TEST(OptimizeCuts, MatchesThePlainRuleBitForBitOnRandomInputs)
{
    // A fixed seed lets a failing round be replayed with the same standard library; the
    // distributions may draw other numbers under another one.
    const unsigned seed = 20261215;
    std::mt19937_64 random(seed);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto integer = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const double stockLengths[] = {1, 2, 96, 144, 288, 500};

    for (int round = 0; round < 3000; ++round) {
        const double stockLength = stockLengths[integer(0, 5)];
        std::vector<Part> parts;
        const int partCount = integer(0, 25);
        for (int p = 0; p < partCount; ++p) {
            double length = 0;
            // The range includes -1 and 0, quantities that must add no pieces.
            int quantity = integer(-1, 12);
            switch (integer(0, 5)) {
            case 0: length = std::round(uniform(0.01, stockLength) * 100) / 100; break;  // two decimals
            case 1:                                                                      // equal to an earlier length
                // The first part has no earlier length to copy, and the index range would be
                // empty, so it takes a third of the stock.
                length = parts.empty() ? stockLength / 3 : parts[integer(0, static_cast<int>(parts.size()) - 1)].length;
                break;
            case 2:  // one step of double precision above the previous length
                length = std::nextafter(parts.empty() ? stockLength / 2 : parts.back().length, 1e9);
                break;
            case 3: length = uniform(stockLength, stockLength * 1.5); break;  // longer than the stock
            // Seven sevenths need not add up to the whole in double, so rounding may decide
            // whether the last piece fits.
            case 4: length = stockLength / integer(1, 7); break;              // exact fractions of the stock
            default:                                                          // many short pieces of whole hundredths
                // At one hundredth of the stock about a hundred pieces share a bar, long enough
                // sums for rounding errors to build up.
                length = integer(1, 60) / 100.0 * stockLength;
                quantity = integer(1, 400);
                break;
            }
            parts.push_back(piece(length, quantity));
        }
        Stocks expected;
        referenceOptimizeCuts(parts, stockLength, expected);
        ASSERT_TRUE(sameBits(pack(parts, stockLength), expected)) << "seed " << seed << ", round " << round;
    }
}

TEST(OptimizeCuts, MatchesThePlainRuleOnDecimalLengthsThatFillTheStockExactly)
{
    // Pieces of whole hundredths that add up to the stock length in decimal,
    // where double rounding decides whether the last one fits.
    const unsigned seed = 7;
    std::mt19937_64 random(seed);
    for (int round = 0; round < 2000; ++round) {
        const int stockLength = std::uniform_int_distribution<int>(48, 480)(random);
        std::vector<Part> parts;
        for (int group = 0; group < 4; ++group) {
            // Splitting whole hundredths keeps the decimal sum exact. For a stock of 288, 28800
            // may split into 16030 and 12770, giving pieces of 160.3 and 127.7.
            long long centsLeft = stockLength * 100LL;
            const int pieces = std::uniform_int_distribution<int>(2, 5)(random);
            // Stopping at 1 keeps the range from 1 to centsLeft - 1 valid and leaves at least one
            // hundredth for the closing piece.
            for (int k = 1; k < pieces && centsLeft > 1; ++k) {
                const long long cents = std::uniform_int_distribution<long long>(1, centsLeft - 1)(random);
                parts.push_back(
                    piece(static_cast<double>(cents) / 100, std::uniform_int_distribution<int>(1, 4)(random)));
                centsLeft -= cents;
            }
            parts.push_back(piece(static_cast<double>(centsLeft) / 100, 1));
        }
        Stocks expected;
        referenceOptimizeCuts(parts, stockLength, expected);
        ASSERT_TRUE(sameBits(pack(parts, stockLength), expected)) << "seed " << seed << ", round " << round;
    }
}

// The assertion guards the example itself: if subtraction found room too, the packing could not
// tell the two tests apart.
TEST(OptimizeCuts, TheRoomTestIsNotTheRule)
{
    // 160.3 + 127.7 rounds to exactly 288 and fits, while 288 - 160.3 is a
    // hair below 127.7: a test on the room left would open a second stock.
    ASSERT_FALSE(288.0 - 160.3 >= 127.7);
    EXPECT_EQ(pack({piece(160.3, 1), piece(127.7, 1)}, 288), (Stocks{{160.3, 127.7}}));
}

}  // namespace
