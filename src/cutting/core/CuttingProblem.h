#pragma once

// The general cutting problem of one dimension: pieces of given lengths and
// quantities, cut from bars of one or more stock lengths (each with a count
// on hand, or unlimited, and a cost), with a saw blade of width `kerf` and
// `trim` taken off the start of every bar. Lengths are in the caller's one
// unit (inches, or tilsa-plan's --units), exactly as written; costs too
// are exact.
//
// The methods expect lengths above zero (kerf and trim at least zero),
// quantities of at least 1, every piece held by some stock type alone (see
// piecesFittingNoStock), at most kMaxPlannerPieces pieces, and lengths and
// costs that exact arithmetic can take (see exactUnits and costsOf).

#include "cutting/core/Rational.h"

#include <optional>
#include <string>
#include <vector>

// The most pieces a problem of tilsa-plan may ask for: far beyond any cut
// list, within memory, and the size the methods' exact arithmetic is
// checked for.
constexpr long long kMaxPlannerPieces = 10'000'000;

struct StockType {
    Rational length;
    std::optional<long long> count;  // bars on hand; empty: as many as needed
    Rational cost;                   // of one bar
    // Counted bars on the rack: they cost nothing, and among plans that buy
    // the same a plan cutting less of their length is better (Objective.h).
    bool onHand = false;
};

// Bars of this type come from the rack.
inline bool fromRack(const StockType& type) { return type.onHand && type.count.has_value(); }

// One line of the cut list: `quantity` pieces of `length`.
struct Demand {
    std::string partNumber;
    Rational length;
    long long quantity;
    int line = 0;  // where the cut list gives it, for messages
};

struct CuttingProblem {
    std::string dimension;
    std::vector<StockType> stock;
    std::vector<Demand> demands;
    Rational kerf = 0;
    Rational trim = 0;
};

// The pieces of every demand: at most kMaxPlannerPieces in a problem the
// methods take.
inline long long totalPieces(const CuttingProblem& problem)
{
    long long pieces = 0;
    for (const Demand& demand : problem.demands)
        pieces += demand.quantity;
    return pieces;
}
