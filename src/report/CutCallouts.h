#pragma once

// Where the ID and length of a cut go when its cell is too narrow to hold
// them: a callout under the bar, a small bubble with the ID and the length
// centred under it, joined to the middle of the cut's cell by a thin leader
// that fans out just under the bar and then drops straight to the bubble.
//
// Geometry only, in PDF points: x from the page's left edge, y from the
// bar's bottom edge (negative below it).

#include <vector>

// One callout asked for: where its leader starts, and the widths of its
// ID and its length at the callouts' text size.
struct CalloutRequest {
    float anchorX;
    float idWidth;
    float labelWidth;
    // Its text hangs below the line of kept-clear text (it has no bubble):
    // only its leader keeps clear of that text.
    bool hangsBelow = false;
};

// A stretch of the line just under the bar that callouts and their leaders
// keep clear of (the length text of a cell wide enough to hold it).
struct Span {
    float left, right;
};

struct Callout {
    float x;          // of the bubble's centre, the length's centre and the leader's drop
    float halfWidth;  // of the wider of bubble and length
    float top;        // of the bubble, where the leader ends
};

struct CalloutPlan {
    float textSize = 0;
    float radius = 0;               // of every bubble of the stock
    std::vector<Callout> callouts;  // in the order of the requests
    float depth = 0;                // lowest y used (0 when there is nothing)
    bool crowded = false;           // the callouts did not all fit between minX and maxX
};

// Where a leader turns down.
inline constexpr float kFanDepth = 4;

// Places one callout per request, its texts at `textSize`; requests come in
// order of their anchors, left to right, and so do the callouts. Each
// callout is as near its anchor as room allows, within [minX, maxX] and
// clear of `keepClear`; see the .cpp for why nothing ever meets. When the
// callouts need more room than there is, the plan says it is crowded and
// its callouts may overlap.
CalloutPlan placeCallouts(const std::vector<CalloutRequest>& requests, const std::vector<Span>& keepClear, float minX,
                          float maxX, float textSize);

// Where a callout's texts sit: the ID's baseline and the length's baseline.
float idBaseline(const CalloutPlan& plan, const Callout& callout);
float labelBaseline(const CalloutPlan& plan, const Callout& callout);
