#pragma once

#include "cutting/core/Int128.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// The greedy fractional fill of blocks ordered by value per unit of size,
// best first, rounded down, which no fill in whole numbers beats: whole
// blocks up to the first that does not fit whole, found by binary search
// over the running sums, then a fraction of it.
class FractionalBound {
public:
    // A block of `copies` of one size and value.
    void add(long long size, long long value, long long copies)
    {
        sizeBefore_.push_back(sizeBefore_.back() + Int128{size} * copies);
        valueBefore_.push_back(valueBefore_.back() + Int128{value} * copies);
        size_.push_back(size);
        value_.push_back(value);
    }
    // Of the blocks from position k on, within `room`.
    Int128 from(std::size_t k, long long room) const
    {
        const Int128 limit = sizeBefore_[k] + room;
        const std::size_t end = static_cast<std::size_t>(
            std::upper_bound(sizeBefore_.begin() + static_cast<std::ptrdiff_t>(k), sizeBefore_.end(), limit) -
            sizeBefore_.begin());
        // Positions k .. end-2 fit whole; end-1 is the first that does not.
        const std::size_t whole = end - 1;
        Int128 value = valueBefore_[whole] - valueBefore_[k];
        if (whole < size_.size())
            value += (limit - sizeBefore_[whole]) * value_[whole] / size_[whole];
        return value;
    }

    // Whether from(k, room) <= most, without a division. A caller asking
    // with k fixed and room falling keeps `split` from one call to the
    // next, set to last() at first: the last position whose blocks from k
    // on fit whole, which only falls.
    bool atMost(std::size_t k, long long room, Int128 most, std::size_t& split) const
    {
        const Int128 limit = sizeBefore_[k] + room;
        while (sizeBefore_[split] > limit)
            --split;
        const Int128 left = most - (valueBefore_[split] - valueBefore_[k]);
        if (left < 0)
            return false;
        if (split == last())
            return true;
        // floor(room left * value / size) <= left, as whole numbers.
        return (limit - sizeBefore_[split]) * value_[split] < (left + 1) * size_[split];
    }
    std::size_t last() const { return sizeBefore_.size() - 1; }

private:
    std::vector<Int128> sizeBefore_{0}, valueBefore_{0};  // summed over the blocks before each position
    std::vector<long long> size_, value_;                 // of one copy, per block
};
