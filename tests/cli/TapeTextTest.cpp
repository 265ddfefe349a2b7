/*
 * Checks how LengthFormat turns exact Rational lengths into text. One table covers text, which may
 * round and then puts ≈ in front; the other covers exactText, which must lose nothing. Its output
 * goes back through readLength, and the result is compared as a fraction, with no tolerance.
 */
#include "TapeText.h"

#include <gtest/gtest.h>

namespace {

Rational exact(long long num, long long den) { return Rational::fraction(num, den).value(); }

TEST(TapeText, PrintsLengthsAsATapeReadsThem)
{
    struct Case {
        Rational length;
        LengthFormat format;
        const char* text;
    };
    const LengthFormat inches{LengthUnit::in, false}, decimal{LengthUnit::in, true};
    // Centimetres and metres are expected in millimetres too, so 49/20 m gives 2450 mm. Metric
    // text keeps one decimal: 127/80 is 1.5875 and becomes ≈1.6 mm.
    const Case cases[] = {
        {exact(189, 8), inches, "23 5/8\""},
        {exact(1, 2), inches, "1/2\""},
        {96, inches, "96\""},
        {0, inches, "0\""},
        {exact(191, 16), inches, "11 15/16\""},
        {exact(1, 64), inches, "1/64\""},
        {exact(231, 10), inches, "23.1\""},             // not 64ths: the exact decimal
        {exact(1, 128), inches, "\u22480.008\""},       // more than three decimals: rounded, half up
        {exact(12250, 127), inches, "\u224896.457\""},  // 2450 mm
        {exact(189, 8), decimal, "23.625\""},
        {exact(191, 16), decimal, "\u224811.938\""},
        {2450, {LengthUnit::mm}, "2450 mm"},
        {exact(1673, 2), {LengthUnit::mm}, "836.5 mm"},
        {exact(127, 80), {LengthUnit::mm}, "\u22481.6 mm"},  // 1/16"
        {245, {LengthUnit::cm}, "2450 mm"},
        {exact(49, 20), {LengthUnit::m}, "2450 mm"},
        {exact(1, 3), {LengthUnit::m}, "\u2248333.3 mm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format.text(c.length), c.text) << c.length.numerator() << "/" << c.length.denominator();
}

TEST(TapeText, ExactTextReadsBackAsTheSameLengthInAnyUnit)
{
    struct Case {
        Rational length;
        LengthUnit unit;
        const char* text;
    };
    // A fraction stays where decimals would never end: 12250/127 is 96 with 58/127 left over.
    const Case cases[] = {
        {exact(149, 4), LengthUnit::in, "37 1/4\""}, {exact(12250, 127), LengthUnit::in, "96 58/127\""},
        {1450, LengthUnit::mm, "1450 mm"},           {exact(1673, 2), LengthUnit::mm, "836.5 mm"},
        {exact(49, 20), LengthUnit::m, "2.45 m"},    {exact(1, 3), LengthUnit::m, "1/3 m"},
        {exact(4, 3), LengthUnit::cm, "1 1/3 cm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LengthFormat{c.unit}.exactText(c.length), c.text);
        // The unit written in the text must win over the reader's own: "2.45 m" read in mm has to
        // give 2450.
        for (const LengthUnit reader : {LengthUnit::in, LengthUnit::mm, LengthUnit::cm, LengthUnit::m}) {
            const ReadNumber read = readLength(c.text, reader);
            // Stops the test here, since the next line dereferences the value.
            ASSERT_TRUE(read.value) << c.text << ": " << read.problem;
            EXPECT_EQ(*read.value, converted(c.length, c.unit, reader).value()) << c.text << " in " << unitName(reader);
        }
    }
}

}  // namespace
