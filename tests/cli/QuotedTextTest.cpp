/*
 * Checks two kinds of text output against exact strings. Quoted values are compared with a
 * hand-written table of input and shown text, covering length, control bytes and broken UTF-8. The
 * JSON stream is driven call by call, and its whole output must equal, byte for byte, what
 * nlohmann::json dumps for the same document.
 */
#include "QuotedText.h"
#include "JsonStream.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(QuotedText, ValuesAreShortenedAndSafeOnATerminal)
{
    // The limit of 40 counts what is shown, not the input bytes: each stray \xE2 takes four
    // characters, so ten of the 45 fit before the dots.
    const std::pair<std::string, std::string> cases[] = {
        {"12,5", "\"12,5\""},
        {"", "\"\""},
        {std::string(40, 'a'), "\"" + std::string(40, 'a') + "\""},
        {std::string(41, 'a'), "\"" + std::string(40, 'a') + "...\""},
        {"\x1b[31mred", "\"\\x1b[31mred\""},
        {"tab\there\x7f", "\"tab\\x09here\\x7f\""},
        {"\xC2\x9B"
         "c1",
         "\"\\xc2\\x9bc1\""},  // a C1 control, the CSI
        {"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x94\xA8", "\"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x94\xA8\""},
        {"bad \xFF\xC3(", "\"bad \\xff\\xc3(\""},                                // a stray byte, a cut sequence
        {"\xC0\xAF\xED\xA0\x80", "\"\\xc0\\xaf\\xed\\xa0\\x80\""},               // overlong, a surrogate
        {std::string(39, 'a') + "\x1b", "\"" + std::string(39, 'a') + "...\""},  // the escape would pass 40
        {std::string(45, '\xE2'), "\"" + std::string("\\xe2\\xe2\\xe2\\xe2\\xe2\\xe2\\xe2\\xe2\\xe2\\xe2") + "...\""},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(quotedText(text), shown) << text;
    // Escaping alone adds no quotes and has no limit: all 50 letters stay.
    EXPECT_EQ(escaped(std::string(50, 'b') + "\n"), std::string(50, 'b') + "\\x0a");
}

// What nlohmann::json makes of the same document, with invalid UTF-8
// replaced as the stream replaces it.
TEST(JsonStream, WritesWhatNlohmannJsonWrites)
{
    std::ostringstream written;
    JsonStream json(written);
    json.beginObject();
    json.key("name"), json.value("line\nbreak \"quoted\" back\\slash \x01 \xFF end \xE2\x82\xAC");
    json.key("numbers");
    json.beginArray();
    for (const double number : {0.0, 288.0, 0.125, 0.1, 1e300, -2.5})
        json.value(number);
    // An integer must come out as 12, while the double 288.0 above keeps its ".0".
    json.value(12LL);
    json.endArray();
    json.key("empty");
    json.beginArray();
    json.endArray();
    json.key("nested");
    json.beginObject();
    json.key("yes"), json.value(true);
    json.key("nothing"), json.null();
    json.endObject();
    json.endObject();

    // The ordered type keeps keys as inserted; plain json would sort them and put "empty" first.
    const nlohmann::ordered_json expected = {
        {"name", "line\nbreak \"quoted\" back\\slash \x01 \xFF end \xE2\x82\xAC"},
        {"numbers", {0.0, 288.0, 0.125, 0.1, 1e300, -2.5, 12}},
        {"empty", nlohmann::ordered_json::array()},
        {"nested", {{"yes", true}, {"nothing", nullptr}}},
    };
    EXPECT_EQ(written.str(), expected.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace
