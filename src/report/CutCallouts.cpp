#include "CutCallouts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kClearance = 1.5f;  // between a leader and a box, half the gap between boxes
constexpr float kLaneTop = 8;       // of the first lane, under the bar
constexpr float kLaneGap = 3;
// Per point of text size: the least bubble radius, the drop from the
// bubble's bottom to the length's baseline, the text's descent as text
// extractors box it, and the ID's baseline under the bubble's centre.
constexpr float kMinRadius = 0.79f;
constexpr float kLabelDrop = 1;
constexpr float kDescent = 0.23f;
constexpr float kIdDrop = 0.36f;
constexpr double kFixed = 1e9;  // the weight of something that must not move

// An item on the line of callouts: a callout to place, or a fixed stretch
// (a wall or text to keep clear of).
struct Item {
    double ideal;  // centre
    double width;
    double weight;  // 1 for a callout, kFixed for what stays
    bool callout;
    double clearWidth = 0;  // a callout's, kept clear of a kept-clear span
    bool wall = false;
};

// Pool adjacent violators: the centres nearest their ideals (least squares,
// weighted) such that each is at least `gaps[i]` right of the one before.
// With positions shifted by the running sum of the gaps the constraint is
// plain order, so this is isotonic regression, solved in one pass.
std::vector<double> spaceOut(const std::vector<Item>& items, const std::vector<double>& gaps)
{
    struct Block {
        double weight, sum;
        std::size_t count;
        double mean() const { return sum / weight; }
    };
    std::vector<double> offset(items.size(), 0.0);
    for (std::size_t i = 1; i < items.size(); ++i)
        offset[i] = offset[i - 1] + gaps[i - 1];
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < items.size(); ++i) {
        blocks.push_back({items[i].weight, items[i].weight * (items[i].ideal - offset[i]), 1});
        while (blocks.size() > 1 && blocks[blocks.size() - 2].mean() > blocks.back().mean()) {
            const Block last = blocks.back();
            blocks.pop_back();
            blocks.back().weight += last.weight;
            blocks.back().sum += last.sum;
            blocks.back().count += last.count;
        }
    }
    std::vector<double> centres;
    for (const Block& block : blocks)
        for (std::size_t k = 0; k < block.count; ++k)
            centres.push_back(block.mean() + offset[centres.size()]);
    return centres;
}

}  // namespace

// Why nothing meets. Consecutive callouts are at least half the wider one's
// width plus kClearance apart, so a leader dropping between two callouts of
// the lane above passes both with kClearance to spare, and two callouts two
// apart are at least their half widths plus 2 * kClearance apart, so a lane
// taking every other callout never overlaps itself: two lanes always do.
// The fan from anchor to drop lies above every box and keeps the order of
// the anchors, so leaders never cross. Kept-clear text and the walls are
// fixed items of the same line, spaced from callouts like a box; a callout
// whose text hangs below that text keeps only its leader clear of it.
CalloutPlan placeCallouts(const std::vector<CalloutRequest>& requests, const std::vector<Span>& keepClear, float minX,
                          float maxX, float textSize)
{
    CalloutPlan plan;
    plan.textSize = textSize;
    if (requests.empty())
        return plan;
    float widestId = 0;
    for (const CalloutRequest& request : requests)
        widestId = std::max(widestId, request.idWidth);
    plan.radius = std::max(kMinRadius * textSize, widestId / 2 + 1.5f);
    const float r = plan.radius;
    const float height = 2 * r + (kLabelDrop + kDescent) * textSize;

    // The walls, the kept-clear spans and the callouts, left to right.
    std::vector<Item> items = {{minX, 0, kFixed, false, 0, true}};
    std::size_t nextSpan = 0;
    const auto addSpansBefore = [&](double x) {
        for (; nextSpan < keepClear.size() && keepClear[nextSpan].left < x; ++nextSpan) {
            const Span& span = keepClear[nextSpan];
            items.push_back({(span.left + span.right) / 2.0, span.right - span.left, kFixed, false});
        }
    };
    for (const CalloutRequest& request : requests) {
        addSpansBefore(request.anchorX);
        const double width = std::max(2 * r, request.labelWidth);
        items.push_back({request.anchorX, width, 1, true, request.hangsBelow ? 0.0 : width});
    }
    addSpansBefore(maxX + 1.0);
    items.push_back({maxX, 0, kFixed, false, 0, true});

    std::vector<double> gaps;
    for (std::size_t i = 1; i < items.size(); ++i) {
        const Item& a = items[i - 1];
        const Item& b = items[i];
        if (!a.callout && !b.callout)
            gaps.push_back(std::min(b.ideal - a.ideal, (a.width + b.width) / 2));
        else if (a.callout && b.callout)
            gaps.push_back(std::max(a.width, b.width) / 2 + kClearance);
        else if (a.wall || b.wall)
            gaps.push_back((a.width + b.width) / 2 + kClearance);
        else
            gaps.push_back((a.callout ? a.clearWidth + b.width : a.width + b.clearWidth) / 2 + kClearance);
    }
    const std::vector<double> centres = spaceOut(items, gaps);

    // Each callout in the first lane when it clears the last one there.
    double laneEnd[2] = {-HUGE_VAL, -HUGE_VAL};
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].callout) {
            plan.crowded = plan.crowded || std::fabs(centres[i] - items[i].ideal) > 0.01;
            continue;
        }
        const double left = centres[i] - items[i].width / 2;
        const int lane = left >= laneEnd[0] + 2 * kClearance ? 0 : 1;
        laneEnd[lane] = centres[i] + items[i].width / 2;
        const float top = -kLaneTop - static_cast<float>(lane) * (height + kLaneGap);
        plan.callouts.push_back({static_cast<float>(centres[i]), static_cast<float>(items[i].width / 2), top});
        plan.depth = std::min(plan.depth, top - height);
    }
    return plan;
}

float idBaseline(const CalloutPlan& plan, const Callout& callout)
{
    return callout.top - plan.radius - kIdDrop * plan.textSize;
}

float labelBaseline(const CalloutPlan& plan, const Callout& callout)
{
    return callout.top - 2 * plan.radius - kLabelDrop * plan.textSize;
}
