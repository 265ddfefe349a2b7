/*
 * Builds random cutting problems as text: a cut list in CSV, command-line options for stock and
 * saw, and sometimes a stock file. shopKinds() gathers the makers into one list, from a table of
 * simple length kinds, from each pairing of a stock rule with a unit system, and from one fixed
 * job. Makers draw all their randomness from the generator passed in, so a list depends on the
 * generator's state and on the order of draws; adding, dropping or moving a draw changes every
 * list after it. Shop jobs compute in whole ticks and turn them into text only when writing rows.
 */
#include "ShopLists.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <utility>

// Takes one generator output and its remainder by the size of the range, so `most` must not be
// below `least`. A range of one value still uses up a draw.
long long between(Random& random, long long least, long long most)
{
    return least + static_cast<long long>(random() % static_cast<std::uint64_t>(most - least + 1));
}

namespace {

// `lengths` distinct lengths from `length`, 1 to 8 pieces of each.
std::string cutList(Random& random, int lengths, const std::function<std::string()>& length)
{
    std::string text = "part,dimension,length,quantity\n";
    for (int k = 0; k < lengths; ++k)
        text += "P" + std::to_string(k + 1) + ",d," + length() + "," + std::to_string(between(random, 1, 8)) + "\n";
    return text;
}

// The fraction is not reduced: 276 gives "34 4/8", and 272 gives just "34".
std::string eighths(long long eighths)
{
    const long long whole = eighths / 8, rest = eighths % 8;
    return rest == 0 ? std::to_string(whole) : std::to_string(whole) + " " + std::to_string(rest) + "/8";
}

// Millimetres as a CAD program exports them in inches: the 17 digits of
// the double nearest to mm / 25.4.
std::string millimetres(long long mm)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(mm) / 25.4);
    return text;
}

std::string decimals(long long millionths)
{
    char text[64];
    // The zero padding keeps the place value: 6'050'000 must read "6.050000", not "6.50000".
    std::snprintf(text, sizeof text, "%lld.%06lld", millionths / 1'000'000, millionths % 1'000'000);
    return text;
}

// Three bars' worth of pieces that fill bars of 144 to within an inch,
// with three bars on hand: a plan exists, and first fit, longest first,
// often misses it.
ShopList countedStock(Random& random)
{
    std::string text = "part,dimension,length,quantity\n";
    int part = 0;
    for (int bar = 0; bar < 3; ++bar)
        for (long long left = 8 * 143; left >= 8 * 20;) {
            // Capping the draw at what is left keeps each group within 143", so it fits one 144"
            // bar. From 1144 eighths, two draws of 480 leave 184, and a draw of 300 is then cut to
            // 184. A remainder under 20" ends the group unused.
            const long long piece = std::min(left, between(random, 8 * 20, 8 * 60));
            text += "P" + std::to_string(++part) + ",d," + eighths(piece) + ",1\n";
            left -= piece;
        }
    return {text, {"--stock", "d=144x3"}, {}};
}

const std::pair<const char*, std::function<ShopList(Random&)>> kLengthKinds[] = {
    {"eighths",
     [](Random& r) {
         return ShopList{cutList(r, 15, [&] { return eighths(between(r, 8 * 6, 8 * 100)); }), {"--stock", "d=144"}, {}};
     }},
    {"six-decimal CAD lengths",
     [](Random& r) {
         return ShopList{cutList(r, 15, [&] { return decimals(between(r, 6'000'000, 100'000'000)); }),
                         {"--stock", "d=120", "--kerf", "0.125"},
                         {}};
     }},
    {"millimetres in inches",
     [](Random& r) {
         return ShopList{cutList(r, 15, [&] { return millimetres(between(r, 150, 2500)); }),
                         {"--stock", "d=" + millimetres(3600), "--kerf", millimetres(4)},
                         {}};
     }},
    {"thirds and sevenths",
     [](Random& r) {
         return ShopList{cutList(r, 15,
                                 [&] {
                                     // The numerator runs from 1 to den - 1, so no length here is
                                     // a whole number of inches.
                                     const long long den = r() % 2 ? 3 : 7;
                                     return std::to_string(between(r, 6, 60)) + " " +
                                            std::to_string(between(r, 1, den - 1)) + "/" + std::to_string(den);
                                 }),
                         {"--stock", "d=96"},
                         {}};
     }},
    {"kerf and trim",
     [](Random& r) {
         return ShopList{cutList(r, 15, [&] { return eighths(between(r, 8 * 6, 8 * 100)); }),
                         {"--stock", "d=144", "--kerf", "1/8", "--trim", "1/2"},
                         {}};
     }},
    {"several lengths, counts and costs",
     [](Random& r) {
         // A statement of its own, so both counts are drawn before any row of the cut list. They
         // may be 0, which leaves only the two rows with an empty count to cut from.
         const std::string stock = "dimension,length,count,cost\nd,240,,31.75\nd,144.1,,20.40\nd,96.3," +
                                   std::to_string(between(r, 0, 3)) + ",0\nd,60.7," + std::to_string(between(r, 0, 3)) +
                                   ",0\n";
         return ShopList{cutList(r, 15,
                                 [&] {
                                     const long long tenths = between(r, 60, 900);
                                     return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
                                 }),
                         {"--kerf", "1/8"},
                         stock};
     }},
    {"counted stock first fit runs out of", countedStock},
};

// How a shop writes its lengths. Every length below is a whole number of
// ticks, pieces and stock on a grid of `step` ticks, so the bar rule is
// exact in ticks; the kerf is 1/8" and the trim 1/2".
struct Units {
    const char* name;
    double perInch;  // ticks
    // `shortestPiece` must be a multiple of `step`, as drawPieces divides one by the other to draw
    // in grid steps.
    long long step, shortestPiece;
    std::vector<long long> stockSold;
    // Exact only for multiples of `step`; the writers below drop any finer remainder.
    std::string (*text)(long long ticks);
    std::vector<std::string> options;

    // `perInch` must be divisible by 8 for this to be exact: 1 tick in eighths, 5 in fortieths,
    // 3175 in micrometres. That is why tenths of an inch are counted in fortieths, since 1/8" is
    // 1.25 tenths.
    long long kerf() const { return std::llround(perInch / 8); }
    long long trim() const { return std::llround(perInch / 2); }
};

// 1380 fortieths are 345 tenths, written "34.5".
std::string tenthsText(long long fortieths)
{
    const long long tenths = fortieths / 4;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string wholeMillimetres(long long micrometres) { return std::to_string(micrometres / 1000); }

std::vector<long long> inches(std::vector<long long> lengths, long long perInch)
{
    for (long long& length : lengths)
        length *= perInch;
    return lengths;
}

// The makers from shopKinds() keep references to these elements, so the table has to outlive them.
const Units kUnits[] = {
    {"eighths", 8, 1, 8 * 6, inches({96, 120, 144, 192, 240, 288}, 8), eighths, {}},
    {"tenths of an inch", 40, 4, 40 * 6, inches({96, 120, 144, 192, 240, 288}, 40), tenthsText, {}},
    {"millimetres",
     25'400,
     1000,
     150'000,
     {2'400'000, 3'000'000, 3'600'000, 4'200'000, 5'000'000, 6'000'000},
     wholeMillimetres,
     {"--units", "mm"}},
};

// Decides how shopJob fills the stock file: `countedOnly` writes counts without costs and returns
// early, the others write priced rows with no count, and `withRack` adds counted offcuts after
// those.
enum class Stock { costIsLength, longerCheaper, withRack, countedOnly };

struct Piece {
    long long length, quantity;
};

// 20-500 pieces of 5-60 distinct lengths on the grid, 1-20 of each, from
// the shortest piece to `longest`.
std::vector<Piece> drawPieces(Random& random, const Units& units, long long longest)
{
    const long long count = between(random, 20, 500);
    // At least count / 20 lengths, rounded up, so that 20 of each can reach `count`; with fewer,
    // the loop handing out the rest would never end. 500 pieces need at least 25 lengths.
    const long long distinct = between(random, std::max(5LL, (count + 19) / 20), std::min(60LL, count));
    std::set<long long> lengths;
    // The set drops repeats, so this draws until enough differ; the grid between the two limits
    // must hold at least `distinct` values.
    while (static_cast<long long>(lengths.size()) < distinct)
        lengths.insert(units.step * between(random, units.shortestPiece / units.step, longest / units.step));
    std::vector<Piece> pieces;
    for (long long length : lengths)
        pieces.push_back({length, 1});
    // Every length already has one piece. A draw that hits a length with 20 changes nothing and is
    // repeated.
    for (long long rest = count - distinct; rest > 0;) {
        Piece& piece = pieces[between(random, 0, distinct - 1)];
        if (piece.quantity < 20)
            ++piece.quantity, --rest;
    }
    return pieces;
}

// Bars on hand that hold the pieces: first fit, longest piece first, each
// new bar of a random length that holds the piece, then up to one spare bar
// of each length.
std::vector<long long> barsThatHold(Random& random, std::vector<Piece> pieces, const std::vector<long long>& lengths,
                                    long long kerf, long long trim)
{
    struct Bar {
        // Index into `lengths` and `counts` alike.
        std::size_t type;
        long long used;  // pieces and the kerfs between them
    };
    std::vector<Bar> bars;
    std::vector<long long> counts(lengths.size(), 0);
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.length > b.length; });
    for (const Piece& piece : pieces)
        for (long long k = 0; k < piece.quantity; ++k) {
            const auto fits = std::find_if(bars.begin(), bars.end(), [&](const Bar& bar) {
                // Each piece after the first costs one kerf, and the trim comes off the bar once.
                // With 1152 ticks, a trim of 4, a kerf of 1 and 600 used, a piece of 547 just
                // fits: 600 + 1 + 547 = 1148.
                return bar.used + kerf + piece.length <= lengths[bar.type] - trim;
            });
            if (fits != bars.end()) {
                fits->used += kerf + piece.length;
                continue;
            }
            std::size_t type = 0;
            // Ends only if some length holds the piece; shopJob sees to that by limiting pieces to
            // 70 % of the longest bar.
            do
                type = static_cast<std::size_t>(between(random, 0, static_cast<long long>(lengths.size()) - 1));
            while (piece.length > lengths[type] - trim);
            bars.push_back({type, piece.length});
            ++counts[type];
        }
    // Counts only go up here, so the packing just found stays possible.
    for (long long& count : counts)
        count += between(random, 0, 1);
    return counts;
}

std::string dollars(long long cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
    return text;
}

// A shop job of one dimension: 2-4 of the lengths sold, pieces up to 70 % of
// the longest, the stock as `stock` says, the saw on odd-numbered lists.
ShopList shopJob(Random& random, int index, const Units& units, Stock stock)
{
    std::vector<long long> lengths = units.stockSold;
    // Shuffling and then cutting short picks a random subset. The sort after it matters too:
    // `back()` is taken as the longest, and the prices fall from shorter to longer.
    std::shuffle(lengths.begin(), lengths.end(), random);
    lengths.resize(static_cast<std::size_t>(between(random, 2, 4)));
    std::sort(lengths.begin(), lengths.end());
    // Rounded down to the grid: a longest bar of 144" is 1152 eighths, which gives 806, or 100
    // 6/8".
    const std::vector<Piece> pieces = drawPieces(random, units, lengths.back() * 7 / 10 / units.step * units.step);
    const bool saw = index % 2 == 1;

    ShopList list{"part,dimension,length,quantity\n", units.options, "dimension,length,count,cost\n"};
    for (std::size_t k = 0; k < pieces.size(); ++k)
        list.cutList += "P" + std::to_string(k + 1) + ",d," + units.text(pieces[k].length) + "," +
                        std::to_string(pieces[k].quantity) + "\n";
    // The unit is written out because the job's own lengths may be in millimetres. These values
    // must match kerf() and trim(), with which the counted bars are packed.
    if (saw)
        list.options.insert(list.options.end(), {"--kerf", "1/8 in", "--trim", "1/2 in"});

    if (stock == Stock::countedOnly) {
        const std::vector<long long> counts =
            barsThatHold(random, pieces, lengths, saw ? units.kerf() : 0, saw ? units.trim() : 0);
        for (std::size_t t = 0; t < lengths.size(); ++t)
            list.stockFile += "d," + units.text(lengths[t]) + "," + std::to_string(counts[t]) + ",\n";
        return list;
    }
    // Per inch, each longer length 5-15 % cheaper than the one below it.
    double centsPerInch = static_cast<double>(between(random, 25, 60));
    for (std::size_t t = 0; t < lengths.size(); ++t) {
        // The discount compounds: at 40 cents per inch and 10 % off, the next length costs 36, so
        // 120" of it comes to "43.20".
        if (t > 0)
            centsPerInch *= 1 - static_cast<double>(between(random, 5, 15)) / 100;
        const std::string cost =
            stock == Stock::costIsLength
                ? units.text(lengths[t])
                : dollars(std::llround(centsPerInch * static_cast<double>(lengths[t]) / units.perInch));
        list.stockFile += "d," + units.text(lengths[t]) + ",," + cost + "\n";
    }
    if (stock == Stock::withRack)
        for (long long k = between(random, 1, 3); k > 0; --k) {
            // From a quarter to nine tenths of the longest bar, in grid steps: for 120" in
            // fortieths, 300 to 1080 steps of 4, or 30.0" to 108.0".
            const long long offcut =
                units.step * between(random, lengths.back() / 4 / units.step, lengths.back() * 9 / 10 / units.step);
            list.stockFile += "d," + units.text(offcut) + "," + std::to_string(between(random, 1, 3)) + "," +
                              (random() % 2 ? "0" : "") + "\n";
        }
    return list;
}

// Face frames and drawer parts in oak and poplar, with offcuts on the rack.
// The oak's pieces come to 726 1/2", while any purchase cheaper than two 288"
// bars ($288) brings at most 432" to the rack's 288": $288 is the optimum.
ShopList cabinetJob()
{
    // The bound in numbers: a 288" and a 144" bar cost $224, three 144" bars $240, and either
    // gives 432"; with the rack that is 720", short of 726 1/2" even before kerf and trim.
    return {"part,dimension,length,quantity\n"
            "stile,oak 1x2,34 1/2,4\n"
            "rail,oak 1x2,30 1/4,6\n"
            "mid rail,oak 1x2,14 3/4,4\n"
            "drawer rail,oak 1x2,21 1/2,6\n"
            "tall stile,oak 1x2,84,2\n"
            "kick,oak 1x2,17,3\n"
            "drawer back,poplar 1x3,22 3/4,8\n"
            "drawer side,poplar 1x3,11 1/4,8\n"
            "cleat,poplar 1x3,46 1/2,4\n"
            "runner,poplar 1x3,31 3/8,4\n",
            {"--kerf", "1/8", "--trim", "1/2"},
            "dimension,length,count,cost\n"
            "oak 1x2,288,,144.00\n"
            "oak 1x2,144,,80.00\n"
            "oak 1x2,120,1,0\n"
            "oak 1x2,96,1,0\n"
            "oak 1x2,72,1,0\n"
            "poplar 1x3,288,,86.40\n"
            "poplar 1x3,144,,47.52\n"
            "poplar 1x3,60,1,0\n"};
}

}  // namespace

std::vector<ShopKind> shopKinds()
{
    std::vector<ShopKind> kinds;
    // `make` is copied into the closure under its own name, as a structured binding cannot be
    // captured plainly before C++20. The index is ignored, so these kinds do not alternate the
    // saw.
    for (const auto& [name, make] : kLengthKinds)
        kinds.push_back({name, [make = make](Random& random, int) { return make(random); }});
    const std::pair<Stock, const char*> stocks[] = {
        {Stock::costIsLength, "bought, cost = length"},
        {Stock::longerCheaper, "bought, longer cheaper per inch"},
        {Stock::withRack, "longer cheaper, rack offcuts"},
        {Stock::countedOnly, "counted stock only"},
    };
    // `units` is captured by reference because kUnits is static, but `stock` by value because
    // `stocks` ends with this call.
    for (const auto& [stock, name] : stocks)
        for (const Units& units : kUnits)
            kinds.push_back({std::string(name) + "; " + units.name, [&units, stock = stock](Random& random, int index) {
                                 return shopJob(random, index, units, stock);
                             }});
    // The last value sets `fixed`: neither the generator nor the index has any effect on this job.
    kinds.push_back({"cabinet job, two woods", [](Random&, int) { return cabinetJob(); }, true});
    return kinds;
}
