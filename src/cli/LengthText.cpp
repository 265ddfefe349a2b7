#include "LengthText.h"

#include "QuotedText.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace {

constexpr const char* kLengthForms = "not a length (write for example 23.625, 23 5/8, 1' 11 5/8\" or 2450 mm)";
constexpr const char* kTooPrecise = "has more digits than can be computed with exactly";

ReadNumber failed(std::string problem) { return {std::nullopt, std::move(problem)}; }

ReadNumber exactly(std::optional<Rational> value) { return value ? ReadNumber{value, {}} : failed(kTooPrecise); }

// Reads digits with at most one decimal point at `at`; nothing when none.
std::optional<std::string> number(const std::string& text, std::size_t& at, bool& whole)
{
    const std::size_t start = at;
    bool point = false;
    while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || (text[at] == '.' && !point))) {
        point = point || text[at] == '.';
        ++at;
    }
    const std::string digits = text.substr(start, at - start);
    if (digits.empty() || digits == ".")
        return std::nullopt;
    whole = !point;
    return digits;
}

void skipSpaces(const std::string& text, std::size_t& at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
}

// A number without its unit: N, N.D, N/D, W N/D or W-N/D; the whole text.
ReadNumber plainNumber(const std::string& text)
{
    std::size_t at = 0;
    bool whole = false;
    const std::optional<std::string> first = number(text, at, whole);
    if (!first)
        return failed(kLengthForms);
    if (at == text.size())
        return exactly(Rational::decimal(*first));
    if (text[at] == '/' && whole) {
        ++at;
        bool denominatorWhole = false;
        const std::optional<std::string> denominator = number(text, at, denominatorWhole);
        if (!denominator || !denominatorWhole || at != text.size())
            return failed(kLengthForms);
        const std::optional<Rational> over = Rational::decimal(*first), under = Rational::decimal(*denominator);
        if (under == Rational(0))
            return failed(kLengthForms);
        return exactly(over && under ? Rational::fraction(over->numerator(), under->numerator()) : std::nullopt);
    }
    // A whole number, then a fraction after a space or a dash.
    if (!whole)
        return failed(kLengthForms);
    const std::size_t gap = at;
    skipSpaces(text, at);
    if (at < text.size() && text[at] == '-' && at == gap)
        ++at;
    if (at == gap)
        return failed(kLengthForms);
    skipSpaces(text, at);
    const ReadNumber fraction = plainNumber(text.substr(at));
    if (text.find('/', at) == std::string::npos || text.find('.', at) != std::string::npos ||
        (fraction.value && *fraction.value >= Rational(1)))
        return failed(kLengthForms);
    if (!fraction.value)
        return fraction;
    const std::optional<Rational> wholeInches = Rational::decimal(*first);
    return exactly(wholeInches ? sum(*wholeInches, *fraction.value) : std::nullopt);
}

bool allDigits(const std::string& text, std::size_t from, std::size_t to)
{
    for (std::size_t k = from; k < to; ++k)
        if (!std::isdigit(static_cast<unsigned char>(text[k])))
            return false;
    return true;
}

}  // namespace

bool hasThousandsSeparators(const std::string& text)
{
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::size_t first = text.find(',');
    if (first == 0 || first > 3 || text[0] == '0' || !allDigits(text, 0, first) ||
        !allDigits(text, point + 1, text.size()))
        return false;
    for (std::size_t at = first; at < point; at += 4)
        if (text[at] != ',' || at + 4 > point || !allDigits(text, at + 1, at + 4))
            return false;
    return true;
}

namespace {

// What to write instead of a number with a comma in it; `otherwise` where
// the comma is neither a thousands separator nor a decimal comma.
std::string commaAdvice(const std::string& text, const char* otherwise)
{
    std::string fixed;
    if (hasThousandsSeparators(text)) {
        for (char c : text)
            if (c != ',')
                fixed += c;
        return "write " + fixed + " without the thousands separator";
    }
    if (text.find(',') != text.rfind(',') || text.find('.') != std::string::npos)
        return otherwise;
    fixed = text;
    fixed[fixed.find(',')] = '.';
    // The advice repeats the value, so only a short one that then reads.
    if (fixed.size() > 40 || !readLength(fixed).value)
        return "a decimal comma is not accepted; write a decimal point";
    return "a decimal comma is not accepted, write " + fixed;
}

}  // namespace

std::string misread(const std::string& name, const std::string& text, const ReadNumber& read)
{
    return name + " " + quotedText(text) + ": " + read.problem;
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<LengthUnit> unitNamed(const std::string& name)
{
    for (const LengthUnit unit : {LengthUnit::in, LengthUnit::mm, LengthUnit::cm, LengthUnit::m})
        if (name == unitName(unit))
            return unit;
    return std::nullopt;
}

const char* unitName(LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::in: return "in";
    case LengthUnit::mm: return "mm";
    case LengthUnit::cm: return "cm";
    case LengthUnit::m: return "m";
    }
    return "";
}

std::optional<Rational> converted(Rational value, LengthUnit from, LengthUnit to)
{
    // Each unit in tenths of a millimetre: the inch is 254 exactly.
    const auto tenthsOfMillimetre = [](LengthUnit unit) -> long long {
        switch (unit) {
        case LengthUnit::in: return 254;
        case LengthUnit::mm: return 10;
        case LengthUnit::cm: return 100;
        case LengthUnit::m: return 10000;
        }
        return 0;
    };
    if (from == to)
        return value;
    const std::optional<Rational> factor = Rational::fraction(tenthsOfMillimetre(from), tenthsOfMillimetre(to));
    return product(value, *factor);
}

ReadNumber readLength(const std::string& raw, LengthUnit unit, bool zeroAllowed, std::optional<LengthUnit> plain)
{
    std::string text = trimmed(raw);
    if (text.empty())
        return failed("no length given");
    if (text.find(',') != std::string::npos)
        return failed(commaAdvice(text, kLengthForms));
    // The unit written, if any: millimetres before metres, as "mm" ends in "m".
    LengthUnit written = plain.value_or(unit);
    bool unitWritten = false;
    for (const auto& [suffix, named] : {std::pair<const char*, LengthUnit>{"\"", LengthUnit::in},
                                        {"in", LengthUnit::in},
                                        {"mm", LengthUnit::mm},
                                        {"cm", LengthUnit::cm},
                                        {"m", LengthUnit::m}}) {
        const std::size_t size = std::char_traits<char>::length(suffix);
        if (text.size() > size && text.compare(text.size() - size, size, suffix) == 0) {
            written = named;
            unitWritten = true;
            text = trimmed(text.substr(0, text.size() - size));
            break;
        }
    }

    Rational feet = 0;
    const std::size_t mark = text.find('\'');
    if (mark != std::string::npos) {
        if (unitWritten && written != LengthUnit::in)
            return failed(kLengthForms);
        written = LengthUnit::in;
        std::size_t at = 0;
        bool whole = false;
        const std::optional<std::string> read = number(text, at, whole);
        if (!read || trimmed(text.substr(at, mark - at)) != "")
            return failed(kLengthForms);
        const std::optional<Rational> value = Rational::decimal(*read);
        if (!value)
            return failed(kTooPrecise);
        feet = *value;
        text = trimmed(text.substr(mark + 1));
        if (!text.empty() && text[0] == '-')
            text = trimmed(text.substr(1));
        if (text.empty())
            text = "0";
    }
    const ReadNumber numberPart = plainNumber(text);
    if (!numberPart.value)
        return numberPart;
    // 5' 13" is a slip of the pen more often than 6' 1".
    if (mark != std::string::npos && *numberPart.value >= Rational(12))
        return failed("has 12 inches or more after the feet");
    const std::optional<Rational> feetInInches = product(feet, 12);
    const std::optional<Rational> asWritten = feetInInches ? sum(*feetInInches, *numberPart.value) : std::nullopt;
    const std::optional<Rational> length = asWritten ? converted(*asWritten, written, unit) : std::nullopt;
    if (!length)
        return failed(kTooPrecise);
    if (*length < Rational(0) || (*length == Rational(0) && !zeroAllowed))
        return failed("must be above zero");
    return {length, {}};
}

ReadNumber readCount(const std::string& raw, long long least)
{
    const std::string text = trimmed(raw);
    const std::string wanted = "must be a whole number of at least " + std::to_string(least);
    if (hasThousandsSeparators(text) && text.find('.') == std::string::npos)
        return failed(commaAdvice(text, ""));
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return failed(wanted);
    const long long count = std::stoll(text);
    if (count < least)
        return failed(wanted);
    return {Rational(count), {}};
}

ReadNumber readAmount(const std::string& raw)
{
    const std::string text = trimmed(raw);
    constexpr const char* kAmountForm = "must be a number of at least 0, such as 12.50";
    if (text.find(',') != std::string::npos)
        return failed(commaAdvice(text, kAmountForm));
    std::size_t at = 0;
    bool whole = false;
    const std::optional<std::string> amount = number(text, at, whole);
    if (!amount || at != text.size())
        return failed(kAmountForm);
    return exactly(Rational::decimal(*amount));
}
