/*
 * Converts both ways between bars, which list demand indices, and patterns, which count copies per
 * model item, with the exact length as the link.
 */
#include "cutting/core/PatternPlans.h"

#include <map>

std::vector<std::uint32_t> demandOfItems(const CuttingProblem& problem, const IntegerModel& model)
{
    // emplace leaves an existing entry alone, so where demands 0 and 3 share a length, 0 stays.
    std::map<Rational, std::uint32_t> first;
    for (std::uint32_t d = 0; d < problem.demands.size(); ++d)
        first.emplace(problem.demands[d].length, d);
    std::vector<std::uint32_t> demands;
    for (const ItemType& item : model.items)
        demands.push_back(first.at(item.length));
    return demands;
}

Bar barOf(const Pattern& pattern, const std::vector<std::uint32_t>& demandOfItem)
{
    Bar bar{pattern.stockType, {}};
    for (std::size_t i = 0; i < pattern.copies.size(); ++i)  // items are longest first
        bar.cuts.insert(bar.cuts.end(), static_cast<std::size_t>(pattern.copies[i]), demandOfItem[i]);
    return bar;
}

bool patternOf(const Bar& bar, const CuttingProblem& problem, const IntegerModel& model, Pattern& pattern)
{
    std::map<Rational, std::size_t> itemOfLength;
    for (std::size_t i = 0; i < model.items.size(); ++i)
        itemOfLength[model.items[i].length] = i;
    pattern = {bar.stockType, std::vector<long long>(model.items.size(), 0)};
    // The load is summed in the model's sizes, not the exact lengths. The pattern is filled in
    // even when the answer is false.
    Int128 used = 0;
    for (std::uint32_t d : bar.cuts) {
        const std::size_t i = itemOfLength.at(problem.demands[d].length);
        ++pattern.copies[i];
        used += model.items[i].size;
    }
    return used <= model.capacity[bar.stockType];
}
