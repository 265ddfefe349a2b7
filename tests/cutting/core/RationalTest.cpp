#include "CuttingTesting.h"
#include "cutting/knapsack/Knapsack.h"

#include <cstdlib>
#include <random>

namespace {

TEST(Rational, ReadsDecimalsExactlyAndRefusesWhatDoesNotFit)
{
    struct Case {
        const char* text;
        long long num, den;  // 0 / 0: refused
    };
    const Case cases[] = {
        {"23.625", 189, 8},
        {"141.73228346456693", 14173228346456693, 100000000000000},
        {"0.15748031496062992", 984251968503937, 6250000000000000},
        {"96.000", 96, 1},
        {"007.50", 15, 2},
        {".5", 1, 2},
        {"9223372036854775807", 9223372036854775807, 1},
        {"0.00000095367431640625", 1, 1048576},  // over 10^20, in lowest terms 2^20
        {"9223372036854775808", 0, 0},
        {"0.1234567890123456789", 0, 0},
        {"1.2.3", 0, 0},
        {"", 0, 0},
        {".", 0, 0},
        {"1e3", 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Rational> read = Rational::decimal(c.text);
        if (c.den == 0) {
            EXPECT_FALSE(read) << c.text;
            continue;
        }
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->numerator(), c.num) << c.text;
        EXPECT_EQ(read->denominator(), c.den) << c.text;
    }
    EXPECT_EQ(Rational::fraction(6, -4), fraction(-3, 2));
    EXPECT_FALSE(Rational::fraction(1, 0));
    EXPECT_FALSE(sum(dec("9223372036854775807"), 1));
    EXPECT_EQ(sum(fraction(1, 3), fraction(1, 6)), fraction(1, 2));
    EXPECT_LT(dec("0.333333333333333333"), fraction(1, 3));
}

TEST(Rational, TheNearestDoubleIsWhatStrtodReadsFromTheDecimal)
{
    std::mt19937_64 random(3);
    for (int round = 0; round < 20000; ++round) {
        // Up to eighteen digits, the point anywhere.
        std::string digits = std::to_string(random() % 1'000'000'000'000'000'000ULL);
        digits.insert(random() % (digits.size() + 1), ".");
        if (digits == ".")
            continue;
        EXPECT_EQ(dec(digits.c_str()).nearestDouble(), std::strtod(digits.c_str(), nullptr)) << digits;
    }
    // Fractions that no decimal ends: against the long double quotient
    // rounded, where that is not a tie.
    EXPECT_EQ(fraction(1, 3).nearestDouble(), 1.0 / 3);
    EXPECT_EQ(fraction(2450 * 5, 127).nearestDouble(), 12250.0 / 127);
    EXPECT_EQ(nearestDouble((Int128{1} << 100) + 1, Int128{1} << 47), 9007199254740992.0);
    // Ties go to even: 2^53 + 1 lies halfway between 2^53 and 2^53 + 2.
    EXPECT_EQ(nearestDouble((Int128{1} << 53) + 1, 1), 9007199254740992.0);
    EXPECT_EQ(nearestDouble((Int128{1} << 53) + 3, 1), 9007199254740996.0);
    EXPECT_EQ(nearestDouble(((Int128{1} << 53) + 1) * 2 + 1, 2), 9007199254740994.0);
}

TEST(Rational, ComparesFractionsOfOneHundredTwentySevenBitsWithoutOverflow)
{
    const Int128 big = (Int128{1} << 126) - 1;
    EXPECT_EQ(compareFractions(big, big - 1, big - 1, big - 2), -1);  // 1 + 1/(b-1) < 1 + 1/(b-2)
    EXPECT_EQ(compareFractions(big, 3, big, 3), 0);
    EXPECT_EQ(compareFractions(0, 5, 0, 7), 0);
    EXPECT_EQ(compareFractions(big - 1, big, 1, 1), -1);
    EXPECT_EQ(compareFractions(6, 4, 3, 2), 0);
}

TEST(Knapsack, IsExactWithSizesAndValuesNearTheirLimits)
{
    // Sizes near 2^61 and values near 2^62: a double would lose the last
    // units that tell these fills apart.
    const long long unit = 1LL << 60;
    const std::vector<KnapsackItem> items = {
        {unit + 1, 2, (1LL << 62) - 1},
        {unit, 3, (1LL << 62) - 2},
        {2 * unit, 1, (1LL << 62) + 1},
    };
    // Three pieces fit, four do not: (2^62 - 1) * 2 + 2^62 - 2 beats
    // 2^62 - 1 + (2^62 - 2) * 2 and (2^62 - 2) * 3 by a unit or two.
    const KnapsackFill fill = bestKnapsack(items, 4 * unit - 1);
    EXPECT_TRUE(fill.value == Int128{3} * (1LL << 62) - 4);
    EXPECT_TRUE(fill.upperBound == fill.value);
    EXPECT_EQ(fill.copies, (std::vector<long long>{2, 1, 0}));
    // Items of no size are taken whole; items of no value never.
    const KnapsackFill free = bestKnapsack({{0, 5, 7}, {3, 4, 0}, {4, 2, 9}}, 9);
    EXPECT_TRUE(free.value == 5 * 7 + 2 * 9);
    EXPECT_EQ(free.copies, (std::vector<long long>{5, 0, 2}));
}

}  // namespace
