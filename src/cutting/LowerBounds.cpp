#include "LowerBounds.h"

#include <algorithm>
#include <vector>

// For every K in [0, C/2]: the pieces above C - K take a bar each, those in
// (C/2, C - K] too, and the pieces in [K, C/2] need whatever room the
// second group leaves, bars of C beyond it. K runs over 0 and the sizes.
long long martelloTothL2(const IntegerModel& model, long long capacity)
{
    struct Size {
        long long size, count;
    };
    std::vector<Size> sizes;
    for (const ItemType& item : model.items)
        sizes.push_back({item.boundSize, item.demand});
    std::sort(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) { return a.size > b.size; });

    std::vector<long long> ks = {0};
    for (const Size& s : sizes)
        if (2 * s.size <= capacity)
            ks.push_back(s.size);
    long long best = 0;
    for (long long k : ks) {
        long long big = 0, middle = 0, middleSum = 0, smallSum = 0;
        for (const Size& s : sizes) {
            if (s.size > capacity - k)
                big += s.count;
            else if (2 * s.size > capacity)
                middle += s.count, middleSum += s.size * s.count;
            else if (s.size >= k)
                smallSum += s.size * s.count;
        }
        const long long room = middle * capacity - middleSum;
        const long long extra = std::max(0LL, (smallSum - room + capacity - 1) / capacity);
        best = std::max(best, big + middle + extra);
    }
    return best;
}
