#pragma once

// The plans of a run, one per dimension in the order the cut list first
// names them, and what the outputs make of them.

#include "LabelSheet.h"
#include "ReportSections.h"
#include "TapeText.h"
#include "cutting/BestMethod.h"
#include "cutting/core/CuttingProblem.h"
#include "cutting/core/CuttingResult.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct PlannedDimension {
    CuttingProblem problem;
    SolvedPlan solved;          // its plan names every piece in plan order
    bool defaultStock = false;  // no stock was given: bars of defaultStockLength
    bool stopped = false;       // the user stopped the search before it proved the plan optimal
    // Per stock type: on hand (from the stock file, counted, and free), so
    // its bars come from the rack.
    std::vector<bool> onHand;
    std::vector<bool> priced;      // per stock type: its cost is given, not its length
    std::optional<Rational> keep;  // offcuts of at least this are kept: the stock file's, else --keep
    // Its plan holds what the stock on hand could of its pieces, and
    // `problem` only those (--partial); PlannedCuts::leftOut has the rest.
    bool partial = false;
    // With --fewer-patterns, the different bars of the plan found before it
    // was reworked into fewer.
    std::optional<std::size_t> differentBarsBefore;
    // Per stock type: the IDs of its bars on the rack, in the stock file's
    // order; none where the file gives none.
    std::vector<std::vector<std::string>> rackIds;

    const CuttingPlan& plan() const { return solved.result.plan; }
};

// Pieces of a cut-list line that a partial plan leaves out.
struct LeftOutPiece {
    std::string dimension;
    Demand demand;  // its quantity: the pieces left out
};

struct PlannedCuts {
    std::string method;
    bool groupBars = false;  // the report draws equal bars once
    LengthFormat format;     // its unit is the lengths'
    // The options: each dimension's where the stock file gives none.
    std::optional<Rational> keep;
    Rational kerf = 0;
    Rational trim = 0;
    std::vector<PlannedDimension> dimensions;  // a dimension a partial plan cuts nothing of is left out
    std::vector<LeftOutPiece> leftOut;
    long long nextRackId = 1;  // past the highest "R17" of the stock read
    // The stock file's rack lines of dimensions this job does not plan: they
    // go back to the rack as they are.
    struct IdleRackLine {
        std::string dimension;
        Rational length;
        long long count = 0;
        std::string id;
    };
    std::vector<IdleRackLine> idleRack;
};

// The stock a dimension is cut from when none is given: 288" in inches,
// 6 m in metric units.
Rational defaultStockLength(LengthUnit unit);

// What is left at a bar's end, past its last piece. Freeing it takes one
// more cut, a kerf of it: what that cut frees is an offcut when it is at
// least as long as the dimension's shortest piece, or at least `keep`;
// else all that is left is waste, the kerf included. An offcut of at least
// `keep` is kept.
struct BarEnd {
    enum Kind { nothing, waste, offcut } kind = nothing;
    FractionSum length;  // of the offcut, or of the waste; exact
    bool keep = false;
};
// Per bar of the plan, in order.
std::vector<BarEnd> barEnds(const CuttingProblem& problem, const CuttingPlan& plan,
                            const std::optional<Rational>& keep);
// "offcut 37 1/4\"", "KEEP offcut R5 37 1/4\"", "waste 3/8\"" or "no
// waste"; the ID where the offcut goes to the rack.
std::string barEndText(const BarEnd& end, const LengthFormat& format, const std::string& id = {});

// What goes onto the rack after this job and what came from it, by ID.
// The rack gets every offcut kept (every offcut when no --keep was given)
// and the bars on hand that the plan leaves uncut. A rack type's bars take
// its IDs in the stock file's order, the plan's bars first in plan order;
// offcuts, and uncut rack bars that had none, get new IDs "R18", "R19",
// ... from PlannedCuts::nextRackId on, dimension by dimension, bar by bar.
// After the planned dimensions, one more per dimension of the idle rack
// (no plan, only its bars after the job).
struct DimensionRack {
    std::string dimension;
    std::vector<BarEnd> ends;            // per bar of the plan
    std::vector<std::string> barIds;     // per bar: the rack bar's ID; empty: none
    std::vector<std::string> offcutIds;  // per bar: its offcut's, where the rack gets it
    struct Bar {
        Rational length;
        std::string id;
    };
    std::vector<Bar> after;  // the dimension's rack after the job, longest first
};
std::vector<DimensionRack> rackOf(const PlannedCuts& cuts);

// The rack after this job, as a stock file (dimension, length, id), one
// line per bar, that --stock-file reads back as it is.
std::string rackCsv(const PlannedCuts& cuts);

// Figures of one dimension's plan, in its unit and bars, exactly.
struct PlanFigures {
    std::size_t bars = 0;
    FractionSum bought;           // the stock lengths of the bars bought
    FractionSum cost;             // of the bars bought
    FractionSum piecesLength;     // what the pieces add up to
    std::size_t rackBars = 0;     // cut from the rack, at no cost
    FractionSum rack;             // their stock lengths
    double wastePercent() const;  // of all that is cut, bought or from the rack
};
PlanFigures figuresOf(const PlannedDimension& dimension);
// How many of the plan's bars are of each stock type.
std::vector<long long> barsOfEachType(const PlannedDimension& dimension);
// What a plan buys, "576\" bought"; where its stock has a rack, the bars
// bought (with their cost where the stock gives costs) and those from the
// rack: "2 bought (576\", cost 192), 2 from the rack (125\")".
std::string boughtText(const PlannedDimension& dimension, const PlanFigures& figures, const LengthFormat& format);

// The plan for other programs (see the README for the schema), written as
// it is made.
void writePlanJson(const PlannedCuts& cuts, std::ostream& out);
// One row per cut, under a header row, written as it is made.
void writePlanCsv(const PlannedCuts& cuts, std::ostream& out);
// Per dimension the bars used by length, material bought and waste, then
// the totals; for people.
std::string planSummary(const PlannedCuts& cuts);
// What the method proved of a dimension's plan, in words: "optimal: no
// plan uses fewer bars", or how far from the optimum it may be, and
// whether the search was stopped. Empty for a method without a bound.
// With a rack, "optimal: least bought cost, then least rack length cut",
// or optimal in what it buys alone.
std::string optimalityText(const PlannedDimension& dimension, const LengthFormat& format);
// Every bar of the dimension's stock comes from the rack.
bool buysNothing(const PlannedDimension& dimension);
// The plan's lower bound proves that no plan buys less.
bool boughtProven(const SolvedPlan& solved);

// The sheet a shop cuts from: per dimension its bars and parts, headed
// by the cut list's file name and `date`.
Report planReport(const PlannedCuts& cuts, const std::string& cutListPath, const std::string& date);
// A label per piece, in cutting order: dimension by dimension, bar by bar,
// cut by cut.
std::vector<PieceLabel> pieceLabels(const PlannedCuts& cuts);
// The day the report is of, as 2025-03-14: SOURCE_DATE_EPOCH's (in UTC)
// when that is set to a whole number of seconds, else today's.
std::string reportDate();

// A number for people and for data: the shortest text that reads back as
// the same double.
std::string numberText(double value);
// A length so, from the double nearest to it.
std::string numberText(Rational value);
