/*
 * Looks for triples of lengths at which a fractional LP solution breaks the rounded-down half-sum
 * limit. The search first records which used patterns hold each item and which items meet in a
 * fractionally used one, then joins such meetings into triples, and last weighs each triple
 * against its limit. No state is kept between calls: the caller passes in the triples it already
 * has.
 */
#include "cutting/lp/SubsetRowCuts.h"

#include "cutting/lp/Tolerances.h"

#include <algorithm>
#include <cmath>

namespace {

// Less than this is rounding noise, or too little to move the bound.
constexpr double kCutViolation = 0.01;
// Patterns of many lengths share pairs by the thousand, and cuts over
// three of them lift the bound little: they do not make candidates. The
// candidates are capped, so that separation stays small beside an LP
// solve.
constexpr std::size_t kMostLengthsForCandidates = 8;
constexpr std::size_t kMostCandidates = 100'000;

}  // namespace

long long cutCopies(const SubsetRowCut& cut, const std::vector<long long>& copies)
{
    // Integer division rounds down, as counts are not negative: copies 1, 1, 0 give 1, but 1, 0, 0
    // give 0.
    return (copies[cut.items[0]] + copies[cut.items[1]] + copies[cut.items[2]]) / 2;
}

long long cutLimit(const SubsetRowCut& cut, const std::vector<long long>& demand)
{
    return (demand[cut.items[0]] + demand[cut.items[1]] + demand[cut.items[2]]) / 2;
}

namespace {

// Per item, the patterns used that hold it, and the items it shares one
// of a few lengths used fractionally with.
struct Holders {
    std::vector<std::vector<std::size_t>> usedWith;  // positions in `used`
    std::vector<std::vector<std::size_t>> sharing;   // ascending
};

Holders holdersOf(const std::vector<Pattern>& patterns, const std::vector<std::pair<std::size_t, double>>& used,
                  std::size_t items)
{
    std::vector<std::vector<std::size_t>> usedWith(items);
    std::vector<std::vector<std::size_t>> sharing(items);
    for (std::size_t u = 0; u < used.size(); ++u) {
        const std::vector<long long>& copies = patterns[used[u].first].copies;
        const double x = used[u].second;
        // A value such as 1.9999999 counts as whole, being within the tolerance of 2.
        const bool fractional = std::abs(x - std::round(x)) > kWholeTolerance;
        std::vector<std::size_t> held;
        for (std::size_t i = 0; i < items; ++i)
            if (copies[i] > 0) {
                // Recorded for whole patterns too: they suggest no triples, but their copies still
                // count towards a cut's left side.
                usedWith[i].push_back(u);
                held.push_back(i);
            }
        for (std::size_t a = 0; fractional && held.size() <= kMostLengthsForCandidates && a < held.size(); ++a)
            for (std::size_t b = a + 1; b < held.size(); ++b) {
                sharing[held[a]].push_back(held[b]);
                sharing[held[b]].push_back(held[a]);
            }
    }
    // Two items may meet in several patterns; without this the same triples would use up the cap.
    for (std::vector<std::size_t>& with : sharing) {
        std::sort(with.begin(), with.end());
        with.erase(std::unique(with.begin(), with.end()), with.end());
    }
    return {std::move(usedWith), std::move(sharing)};
}

// The candidates, ascending, each once.
std::vector<std::array<std::size_t, 3>> candidateTriples(const std::vector<std::vector<std::size_t>>& sharing)
{
    const std::size_t items = sharing.size();
    std::vector<std::array<std::size_t, 3>> triples;
    for (std::size_t i = 0; i < items && triples.size() < kMostCandidates; ++i)
        for (const std::size_t j : sharing[i]) {
            // Sharing is symmetric, so each pair is taken from its lower item only.
            if (j < i)
                continue;
            // The third item may come from either end. With only 0-1 and 1-2 shared, the pair 0, 1
            // finds 2 through item 1.
            for (const std::size_t from : {i, j})
                for (const std::size_t k : sharing[from])
                    if (k != i && k != j && triples.size() < kMostCandidates) {
                        std::array<std::size_t, 3> triple{i, j, k};
                        // One order per triple lets duplicates compare equal, here and against the
                        // known ones.
                        std::sort(triple.begin(), triple.end());
                        triples.push_back(triple);
                    }
        }
    // The cap counts triples before duplicates go, so fewer may remain.
    std::sort(triples.begin(), triples.end());
    triples.erase(std::unique(triples.begin(), triples.end()), triples.end());
    return triples;
}

}  // namespace

Separation violatedCuts(const std::vector<Pattern>& patterns, const std::vector<std::pair<std::size_t, double>>& used,
                        const std::vector<long long>& demand, const std::set<std::array<std::size_t, 3>>& known,
                        std::size_t most)
{
    const Holders holders = holdersOf(patterns, used, demand.size());
    const std::vector<std::array<std::size_t, 3>> triples = candidateTriples(holders.sharing);
    struct Violated {
        double by;
        SubsetRowCut cut;
    };
    std::vector<Violated> violated;
    // The initial value is no triple's index, so no pattern starts out as counted.
    std::vector<std::size_t> seen(used.size(), triples.size());  // the triple that last counted each
    for (std::size_t t = 0; t < triples.size(); ++t) {
        if (known.count(triples[t]))
            continue;
        const SubsetRowCut cut{triples[t]};
        double held = 0;
        for (const std::size_t item : cut.items)
            for (const std::size_t u : holders.usedWith[item])
                if (seen[u] != t) {
                    // A pattern holding two of the items is in two lists, but cutCopies already
                    // covers all three, so it must add only once.
                    seen[u] = t;
                    held += static_cast<double>(cutCopies(cut, patterns[used[u].first].copies)) * used[u].second;
                }
        // Three patterns with two of the lengths each, used 0.5 times, hold 1.5; demands of 1 each
        // allow 1, so the cut is violated by 0.5.
        const double by = held - static_cast<double>(cutLimit(cut, demand));
        if (by > kCutViolation)
            violated.push_back({by, cut});
    }
    // Stable, so equal violations stay in ascending order of their triples.
    std::stable_sort(violated.begin(), violated.end(),
                     [](const Violated& a, const Violated& b) { return a.by > b.by; });
    Separation separation;
    separation.candidates = triples.size();
    for (std::size_t v = 0; v < violated.size() && separation.cuts.size() < most; ++v)
        separation.cuts.push_back(violated[v].cut);
    return separation;
}
