/*
 * Draws random cutting problems, one generator for each kind of list, with lengths, kerf, trim and
 * costs held as exact fractions. The generators take the caller's random engine by reference, so
 * each call carries on from where the last one stopped. Most draw their demands through pieces and
 * their numbers through between; the counted-stock one instead builds a plan first and keeps only
 * problems that firstFitDecreasing fails on. The second table adds rack bars, which cost nothing,
 * to bought stock.
 */
#pragma once

// Small random lists of each kind lengths come in, few enough pieces for
// the exact optimum (ExactOptimum.h): what the method's claims and the
// bounds are checked against.

#include "CuttingTesting.h"
#include "cutting/heuristics/FirstFitDecreasing.h"

#include <cstdio>
#include <functional>
#include <random>

// Unlimited bars of one length, cost its length.
inline CuttingProblem oneLength(Rational length, std::vector<Demand> pieces, Rational kerf = 0, Rational trim = 0)
{
    return {"d", unlimited({length}), std::move(pieces), kerf, trim};
}

struct ListKind {
    const char* name;
    std::function<CuttingProblem(std::mt19937_64&)> make;
};

// Both ends can come up: for 2 and 4 the remainder is taken by 3, giving 0 to 2 on top of 2. least
// must not be above most. For a given engine state the result does not depend on the standard
// library, which std::uniform_int_distribution does not promise.
inline long long between(std::mt19937_64& random, long long least, long long most)
{
    return least + static_cast<long long>(random() % static_cast<std::uint64_t>(most - least + 1));
}

// 2 to 4 lengths of 1 to 4 pieces each, from `length`.
inline std::vector<Demand> pieces(std::mt19937_64& random, const std::function<Rational()>& length)
{
    // Lengths are drawn independently, so two demands may share one; exactOptimum adds such
    // demands together. The total is 2 to 16 pieces.
    std::vector<Demand> list;
    const long long lengths = between(random, 2, 4);
    for (long long k = 0; k < lengths; ++k)
        list.push_back({"", length(), between(random, 1, 4), static_cast<int>(k + 1)});
    return list;
}

// Millimetres as a CAD program writes them in inches: the 17 digits of
// the double nearest to mm / 25.4.
inline Rational millimetres(long long mm)
{
    char text[64];
    // Seventeen significant digits are enough to tell any double from its neighbours. The lengths
    // drawn here, from 4 mm (about 0.157) to 3600 mm (about 141.7), come out as plain digits with
    // no exponent.
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(mm) / 25.4);
    return dec(text);
}

// Three lengths in three bars of a plan, as many as are on hand, built
// until first fit, taking the longest first, runs out of them.
inline CuttingProblem countedStockFirstFitMisses(std::mt19937_64& random)
{
    const Rational stock = dec("120.5");
    for (;;) {
        const Rational lengths[] = {fraction(between(random, 400, 600), 10), fraction(between(random, 300, 400), 10),
                                    fraction(between(random, 200, 300), 10)};
        long long counts[3] = {0, 0, 0};
        bool fits = true;
        // The counts are summed from three actual bars, so if each of them fits, a plan within the
        // stock on hand is known to exist, and leftovers are first fit's miss rather than a
        // problem without a solution.
        for (int bar = 0; bar < 3; ++bar) {
            FractionSum used;
            for (long long piece = 0, pieces = between(random, 2, 3); piece < pieces; ++piece) {
                const long long which = between(random, 0, 2);
                used.add(lengths[which]);
                ++counts[which];
            }
            // One overfull bar spoils the whole attempt, and the outer loop then draws new
            // lengths. The sum is compared as a fraction, so a bar filled exactly to 120.5 still
            // counts.
            fits = fits && compareFractions(used.num, used.den, stock.numerator(), stock.denominator()) <= 0;
        }
        std::vector<Demand> list;
        for (int k = 0; k < 3; ++k)
            if (counts[k] > 0)
                list.push_back({"", lengths[k], counts[k], k + 1});
        const CuttingProblem problem{"d", {{stock, 3, stock}}, list, 0, 0};
        // For example, bars {50, 35, 35} twice and {50, 50} fit. First fit puts the four 50s in
        // two bars, leaving 20.5 in each, then three 35s in the last bar, and the fourth 35 has
        // nowhere to go.
        if (fits && !firstFitDecreasing(problem).leftOver.empty())
            return problem;
    }
}

inline const ListKind kListKinds[] = {
    {"eighths",
     [](std::mt19937_64& random) {
         // Pieces are 6 to 75 long and the bar at least 80, so each piece fits on its own.
         return oneLength(between(random, 80, 144),
                          pieces(random, [&] { return fraction(between(random, 48, 600), 8); }));
     }},
    {"six-decimal CAD lengths",
     [](std::mt19937_64& random) {
         return oneLength(dec("120"),
                          pieces(random, [&] { return fraction(between(random, 8'000'000, 70'000'000), 1'000'000); }));
     }},
    {"millimetres in inches",
     [](std::mt19937_64& random) {
         // Each length is rounded on its own, so pieces whose millimetres add up to the bar can
         // end a hair over or under it.
         return oneLength(millimetres(between(random, 2400, 3600)),
                          pieces(random, [&] { return millimetres(between(random, 200, 1500)); }), millimetres(4));
     }},
    {"thirds and sevenths",
     [](std::mt19937_64& random) {
         return oneLength(17, pieces(random, [&] { return fraction(between(random, 3, 50), random() % 2 ? 3 : 7); }));
     }},
    {"kerf and trim",
     [](std::mt19937_64& random) {
         return oneLength(96, pieces(random, [&] { return fraction(between(random, 80, 500), 8); }), fraction(1, 8),
                          fraction(1, 2));
     }},
    {"several lengths with counts and costs",
     [](std::mt19937_64& random) {
         // The first two types may have no bars at all, but the unlimited 72.3 holds the longest
         // piece, 70, so a plan always exists.
         CuttingProblem problem{"d",
                                {{dec("96.5"), between(random, 0, 2), dec("10.25")},
                                 {dec("144.125"), between(random, 0, 2), dec("14.5")},
                                 {dec("72.3"), std::nullopt, dec("8.15")}},
                                pieces(random, [&] { return fraction(between(random, 100, 700), 10); }),
                                fraction(1, 8),
                                0};
         return problem;
     }},
    {"counted stock that first fit runs out of", countedStockFirstFitMisses},
    {"costs not in proportion to length",
     [](std::mt19937_64& random) {
         // The longer bar is 5 to 15 % cheaper an inch, as suppliers sell them.
         const long long perInch = between(random, 85, 95);
         // At 85 the 144 bar costs 122.4, against 96 for the 96 bar, so the shortest total length
         // need not be the cheapest.
         return CuttingProblem{"d",
                               {{144, std::nullopt, fraction(144 * perInch, 100)},
                                {96, std::nullopt, 96},
                                {72, std::nullopt, fraction(72 * between(random, 100, 110), 100)}},
                               pieces(random, [&] { return fraction(between(random, 80, 560), 8); }),
                               fraction(1, 8),
                               fraction(1, 2)};
     }},
    {"several lengths with counts",
     [](std::mt19937_64& random) {
         // No type here is unlimited, and all three counts can be zero, so some of these problems
         // have no plan that cuts every piece.
         return CuttingProblem{"d",
                               {{dec("120.5"), between(random, 0, 3), dec("120.5")},
                                {96, between(random, 0, 3), 96},
                                {dec("60.25"), between(random, 0, 4), dec("60.25")}},
                               pieces(random, [&] { return fraction(between(random, 100, 550), 10); }),
                               fraction(1, 8),
                               0};
     }},
};

// A rack of a few offcuts of each kind lengths come in (free, counted),
// beside bought stock: by the bar, by length, or by cost.
inline StockType rackBar(Rational length, long long count) { return {length, count, 0, true}; }

// Each list keeps a bought type without a limit that holds its longest piece, so the rack running
// out never makes the problem impossible.
inline const ListKind kRackListKinds[] = {
    {"offcuts beside one bought length",
     [](std::mt19937_64& random) {
         // With a single bought type, exactOptimum counts each bought bar as 1, whatever its
         // length.
         return CuttingProblem{"d",
                               {{96, std::nullopt, 96},
                                rackBar(fraction(between(random, 200, 700), 8), between(random, 1, 2)),
                                rackBar(fraction(between(random, 200, 700), 8), 1)},
                               pieces(random, [&] { return fraction(between(random, 100, 500), 8); }),
                               fraction(1, 8),
                               0};
     }},
    {"offcuts beside two bought lengths",
     [](std::mt19937_64& random) {
         // The 96 bars are counted but still bought: a count alone does not put a type on the
         // rack. Rack and bought types are interleaved, so position says nothing either.
         return CuttingProblem{"d",
                               {rackBar(dec("41.5"), between(random, 0, 2)),
                                {144, std::nullopt, 144},
                                rackBar(fraction(between(random, 300, 900), 10), between(random, 1, 3)),
                                {96, between(random, 1, 3), 96}},
                               pieces(random, [&] { return fraction(between(random, 100, 550), 10); }),
                               0,
                               fraction(1, 2)};
     }},
    {"offcuts beside bought lengths with costs",
     [](std::mt19937_64& random) {
         // These costs differ from the lengths, so exactOptimum weighs bought bars by cost. An
         // offcut can reach 150, longer than both bought bars.
         return CuttingProblem{"d",
                               {{dec("120.5"), std::nullopt, dec("31.90")},
                                rackBar(fraction(between(random, 150, 600), 4), between(random, 1, 2)),
                                {72, std::nullopt, dec("21.15")},
                                rackBar(fraction(between(random, 400, 1500), 10), 1)},
                               pieces(random, [&] { return fraction(between(random, 60, 400), 8); }),
                               fraction(1, 8),
                               0};
     }},
};
