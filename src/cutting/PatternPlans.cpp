#include "PatternPlans.h"

#include "BarRule.h"

#include <algorithm>
#include <map>

std::vector<std::uint32_t> demandOfItems(const CuttingProblem& problem, const IntegerModel& model)
{
    std::map<double, std::uint32_t> first;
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
    std::map<double, std::size_t> itemOfLength;
    for (std::size_t i = 0; i < model.items.size(); ++i)
        itemOfLength[model.items[i].length] = i;
    pattern = {bar.stockType, std::vector<long long>(model.items.size(), 0)};
    long long used = 0;
    for (std::uint32_t d : bar.cuts) {
        const std::size_t i = itemOfLength.at(problem.demands[d].length);
        ++pattern.copies[i];
        used += model.items[i].size;
    }
    return used <= model.capacity[bar.stockType];
}

bool repairInDouble(const CuttingProblem& problem, CuttingPlan& plan, std::vector<long long> onHand)
{
    std::vector<std::uint32_t> loose;
    for (Bar& bar : plan.bars) {
        std::sort(bar.cuts.begin(), bar.cuts.end(), [&](std::uint32_t a, std::uint32_t b) {
            return problem.demands[a].length > problem.demands[b].length;
        });
        while (!bar.cuts.empty() && !holds(problem, problem.stock[bar.stockType].length, bar.cuts)) {
            loose.push_back(bar.cuts.back());
            bar.cuts.pop_back();
        }
    }
    plan.bars.erase(std::remove_if(plan.bars.begin(), plan.bars.end(), [](const Bar& b) { return b.cuts.empty(); }),
                    plan.bars.end());
    for (const Bar& bar : plan.bars)
        if (onHand[bar.stockType] >= 0)
            --onHand[bar.stockType];
    std::sort(loose.begin(), loose.end(),
              [&](std::uint32_t a, std::uint32_t b) { return problem.demands[a].length > problem.demands[b].length; });
    for (std::uint32_t piece : loose) {
        bool placed = false;
        for (Bar& bar : plan.bars) {
            bar.cuts.push_back(piece);
            if ((placed = holds(problem, problem.stock[bar.stockType].length, bar.cuts)))
                break;
            bar.cuts.pop_back();
        }
        if (placed)
            continue;
        std::size_t longest = problem.stock.size();
        for (std::size_t t = 0; t < problem.stock.size(); ++t)
            if (onHand[t] != 0 && (longest == problem.stock.size() || problem.stock[t].length > problem.stock[longest].length))
                longest = t;
        if (longest == problem.stock.size())
            return false;
        plan.bars.push_back({longest, {piece}});
        if (onHand[longest] > 0)
            --onHand[longest];
    }
    return true;
}

