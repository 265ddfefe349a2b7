#pragma once

// Lengths and counts as people write them in cut lists.

#include "cutting/core/Rational.h"

#include <optional>
#include <string>

// A number read from text, exactly as written, or why it could not be read
// (a phrase that follows the quoted text in a message: `length "12,5":
// <problem>`).
struct ReadNumber {
    std::optional<Rational> value;
    std::string problem;
};

// The units a length may be written and planned in.
enum class LengthUnit { in, mm, cm, m };
// The unit called "in", "mm", "cm" or "m"; nothing for another name.
std::optional<LengthUnit> unitNamed(const std::string& name);
const char* unitName(LengthUnit unit);
// `value` in `from` units expressed in `to` units, exactly (1" is 25.4 mm);
// nothing when it does not fit.
std::optional<Rational> converted(Rational value, LengthUnit from, LengthUnit to);

// A length in `unit`: a number (23.625), a fraction (5/8, 23 5/8, 23-5/8)
// or feet and inches (2', 1' 11 5/8", 1'-6", 8' 4 1/2 in), each the exact
// sum of its parts, followed by an optional unit, with or without a space:
// " or in, mm, cm, m. Without one it is in `unit` (feet and inches are
// always inches); with one, it is converted exactly. A value whose
// numerator or denominator in lowest terms passes 64 bits is refused, not
// rounded. Feet take fewer than 12 inches after them. Must be above zero,
// or at least zero with `zeroAllowed`. A length written without a unit is
// in `plain` where given (a file's unit column or the length's header),
// converted exactly into `unit`.
ReadNumber readLength(const std::string& text, LengthUnit unit = LengthUnit::in, bool zeroAllowed = false,
                      std::optional<LengthUnit> plain = std::nullopt);

// A whole number of at least `least` (digits only).
ReadNumber readCount(const std::string& text, long long least);

// A decimal number of at least zero, such as a cost, exactly.
ReadNumber readAmount(const std::string& text);

// 2,450 and 1,234.5: groups of three digits after a first group of one to
// three that does not start with 0 (0,125 is a decimal comma).
bool hasThousandsSeparators(const std::string& text);

// What a message says of text that did not read: `name "text": problem`.
std::string misread(const std::string& name, const std::string& text, const ReadNumber& read);

// The text without spaces and tabs at either end.
std::string trimmed(const std::string& text);
