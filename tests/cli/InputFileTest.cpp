#include "InputFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Small limits, so that each is passed by a few bytes.
const InputLimits kLimits{100, 10, 16};

std::string refusal(const std::string& bytes, std::optional<std::uintmax_t> size = std::nullopt)
{
    std::istringstream in(bytes);
    const InputFile file = readInput(in, size, kLimits);
    EXPECT_EQ(file.bytes.has_value(), file.problem.empty()) << bytes;
    return file.bytes ? "" : std::to_string(file.line) + ": " + file.problem;
}

TEST(InputFile, ReadsTextWithinTheLimitsWhole)
{
    const std::string texts[] = {
        "A,d,1,1\n1234567890\n",
        std::string(100, '\n'),
        "\xFF\xFE" + std::string("A\0,\0d\0\n\0", 8),  // UTF-16: NUL bytes are its text
        "\xFF\xFE" + std::string("\x0A\x01\n\0", 4),   // U+010A holds a 0x0A byte and ends no line
        "BZh9,d,1,1\n",
        "BZh",
    };
    for (const std::string& text : texts) {
        std::istringstream in(text);
        EXPECT_EQ(readInput(in, std::nullopt, kLimits).bytes, text);
    }
}

TEST(InputFile, RefusesAtOnceWhatPassesALimitOrIsNoText)
{
    const std::pair<std::string, std::string> cases[] = {
        {std::string(101, '\n'), "0: more than 100 bytes, the most an input file may be"},
        {"A\nB\n12345678901\n", "3: a line longer than 10 bytes, the most a line may be"},
        {"A\n123456789012345", "2: a line longer than 10 bytes, the most a line may be"},
        // 6 characters of UTF-16 fill 12 bytes.
        {"\xFE\xFF" + std::string("\0A\0\n\0"
                                  "1\0"
                                  "2\0"
                                  "3\0"
                                  "4\0"
                                  "5\0"
                                  "6",
                                  16),
         "2: a line longer than 10 bytes, the most a line may be"},
        {"\x7F"
         "ELF\x02\x01\x01",
         "0: not a text file: it starts as an ELF executable"},
        {"\x1F\x8B\x08\x00", "0: not a text file: it starts as a gzip file"},
        {"PK\x03\x04", "0: not a text file: it starts as a ZIP file (an .xlsx or .ods spreadsheet is one: export it "
                       "as CSV)"},
        {std::string("A,d,1,1\n\0\0", 10), "0: not a text file: NUL bytes in its first 16 bytes"},
        {std::string("\xEF\xBB\xBF\0\0", 5), "0: not a text file: NUL bytes in its first 16 bytes"},
        {std::string("A\0,\0d\0,\0"
                     "1\0,\0"
                     "1\0\n\0",
                     16),
         "0: not a text file: NUL bytes in every other place, as in UTF-16 without a byte order mark; save it as "
         "UTF-8"},
    };
    for (const auto& [bytes, problem] : cases)
        EXPECT_EQ(refusal(bytes), problem) << bytes;
    // A size known beforehand is refused before a byte is read.
    EXPECT_EQ(refusal("A,d,1,1\n", 101), "0: more than 100 bytes, the most an input file may be");
}

}  // namespace
