#include "LengthText.h"

#include <gtest/gtest.h>

namespace {

Rational exact(long long num, long long den) { return Rational::fraction(num, den).value(); }

TEST(LengthText, ReadsTheWaysShopsWriteLengthsExactly)
{
    const std::pair<const char*, Rational> cases[] = {
        {"23.625", exact(189, 8)},
        {"23", 23},
        {"5/8", exact(5, 8)},
        {"23 5/8", exact(189, 8)},
        {"23-5/8", exact(189, 8)},
        {"23 5/8\"", exact(189, 8)},
        {" 96\" ", 96},
        {"1' 11 5/8\"", exact(189, 8)},
        {"1'11\"", 23},
        {"2'", 24},
        {"1'-6\"", 18},
        {"1.5'", 18},
        {".5", exact(1, 2)},
        {"0.1", exact(1, 10)},
        {"3/16", exact(3, 16)},
        {"10 1/3", exact(31, 3)},
        {"1 1/3", exact(4, 3)},
        {"141.73228346456693", exact(14173228346456693, 100000000000000)},
        {"2.5' 1 1/7\"", exact(218, 7)},
        {"4/6", exact(2, 3)},
    };
    for (const auto& [text, inches] : cases) {
        const ReadNumber read = readLength(text);
        ASSERT_TRUE(read.value) << text << ": " << read.problem;
        EXPECT_TRUE(*read.value == inches)
            << text << ": " << read.value->numerator() << "/" << read.value->denominator();
    }
}

TEST(LengthText, SaysWhatIsWrongWithALength)
{
    const std::pair<std::string, const char*> cases[] = {
        {"12,5", "a decimal comma is not accepted, write 12.5"},
        {"0,125", "a decimal comma is not accepted, write 0.125"},
        {"2,450", "write 2450 without the thousands separator"},
        {"12,345,678", "write 12345678 without the thousands separator"},
        {"1,234.5", "write 1234.5 without the thousands separator"},
        {"1,2,3", "not a length ("},
        {"1.234,5", "not a length ("},
        {"12,5 m", "a decimal comma is not accepted, write 12.5 m"},
        {"", "no length given"},
        {"0", "must be above zero"},
        {"0'", "must be above zero"},
        {"abc", "not a length ("},
        {"-5", "not a length ("},
        {"1e3", "not a length ("},
        {"inf", "not a length ("},
        {"5/0", "not a length ("},
        {"23 9/8", "not a length ("},
        {"23 5.5/8", "not a length ("},
        {"1.2.3", "not a length ("},
        {"12 ft", "not a length ("},
        {"2450 mm mm", "not a length ("},
        {"8' mm", "not a length ("},
        {"5' 13\"", "has 12 inches or more after the feet"},
        {"1'-12", "has 12 inches or more after the feet"},
        {std::string(400, '9'), "has more digits than can be computed with exactly"},
        {"0.1234567890123456789", "has more digits than can be computed with exactly"},
        {"1/12345678901234567890", "has more digits than can be computed with exactly"},
        {"768614336404564651'", "has more digits than can be computed with exactly"},
    };
    for (const auto& [text, problem] : cases) {
        const ReadNumber read = readLength(text);
        EXPECT_FALSE(read.value) << text;
        EXPECT_EQ(read.problem.rfind(problem, 0), 0u) << text << ": " << read.problem;
    }
    EXPECT_EQ(readLength("0", LengthUnit::in, true).value, Rational(0));  // a kerf or a trim may be nothing
}

TEST(LengthText, ReadsAUnitWrittenAndConvertsExactly)
{
    struct Case {
        const char* text;
        LengthUnit unit;  // the run's
        Rational expected;
    };
    const Case cases[] = {
        {"2450 mm", LengthUnit::mm, 2450},
        {"2450mm", LengthUnit::mm, 2450},
        {"245 cm", LengthUnit::mm, 2450},
        {"2.45 m", LengthUnit::mm, 2450},
        {"2450", LengthUnit::mm, 2450},
        {"6 m", LengthUnit::cm, 600},
        {"96\"", LengthUnit::mm, exact(12192, 5)},
        {"96 in", LengthUnit::mm, exact(12192, 5)},
        {"8'", LengthUnit::mm, exact(12192, 5)},
        {"8' 4 1/2\"", LengthUnit::in, exact(201, 2)},
        {"8' 4 1/2 in", LengthUnit::in, exact(201, 2)},
        {"2450 mm", LengthUnit::in, exact(12250, 127)},
        {"1/3 m", LengthUnit::mm, exact(1000, 3)},
        {"836.5mm", LengthUnit::m, exact(1673, 2000)},
    };
    for (const Case& c : cases) {
        const ReadNumber read = readLength(c.text, c.unit);
        ASSERT_TRUE(read.value) << c.text << ": " << read.problem;
        EXPECT_EQ(*read.value, c.expected) << c.text << " in " << unitName(c.unit) << ": " << read.value->numerator()
                                           << "/" << read.value->denominator();
    }
}

TEST(LengthText, CountsAreWholeNumbersFromTheirLeast)
{
    EXPECT_EQ(readCount(" 12 ", 1).value, Rational(12));
    EXPECT_EQ(readCount("0", 0).value, Rational(0));
    EXPECT_EQ(readAmount("12.50").value, exact(25, 2));
    for (const char* bad : {"0", "-1", "2.5", "1e3", "", "12 pcs", "9999999999999"})
        EXPECT_FALSE(readCount(bad, 1).value) << bad;
    EXPECT_EQ(readCount("1,000", 1).problem, "write 1000 without the thousands separator");
    EXPECT_EQ(readCount("1,5", 1).problem, "must be a whole number of at least 1");
    EXPECT_EQ(readAmount("12,50").problem, "a decimal comma is not accepted, write 12.50");
    EXPECT_EQ(readAmount("1,2,3").problem, "must be a number of at least 0, such as 12.50");
}

}  // namespace
