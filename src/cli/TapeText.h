#pragma once

// Lengths as a tape reads them, for everything tilsa-plan prints: the
// summary, the sheet, the labels, the CSV's text columns and messages.

#include "LengthText.h"
#include "cutting/core/Rational.h"

#include <string>

struct LengthFormat {
    LengthUnit unit = LengthUnit::in;  // of the lengths given, as planned
    bool decimalInches = false;        // --decimal

    // Inches that are whole 64ths as a mixed fraction in lowest terms
    // (23 5/8", 1/2", 96"); other inches, and all inches with
    // decimalInches, as the shortest exact decimal with at most three
    // decimals (23.625"), else rounded to three and marked (≈96.457").
    // Metric lengths in millimetres whatever the unit, with at most one
    // decimal (2450 mm, 836.5 mm), else rounded to one and marked
    // (≈1.6 mm).
    std::string text(Rational length) const;
    // A sum too big for a Rational is printed from its nearest double,
    // marked as rounded.
    std::string text(const FractionSum& length) const;
    // A length exactly, in this unit and naming it (37 1/4", 96 58/127",
    // 1450 mm, 1/3 m): what readLength reads back as the same number.
    std::string exactText(Rational length) const;
};
