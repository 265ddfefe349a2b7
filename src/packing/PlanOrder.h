#pragma once

// Which part a piece is cut for, as every report names it. A plan holds
// lengths only, so the pieces of one length are handed out in plan order
// (stock by stock, cut by cut): the first ones, as many as its quantity,
// to the first part of that length in cut-list order, the next ones to the
// second part, and so on. Pieces of equal length cannot be told apart at
// the saw, so this changes nothing that is cut.

#include <cstddef>

// The hand-out of one length's pieces, asked piece after piece.
class PlanOrderWalk {
public:
    // The part of the piece with `earlier` pieces of its length before it
    // in plan order (never fewer than at the last call): the first part p,
    // of the `parts` whose quantities quantityOf(p) gives, such that
    // `earlier` is below the quantities up to and including p's; `parts`
    // when there is none.
    template <class QuantityOf>
    std::size_t partOf(long long earlier, std::size_t parts, const QuantityOf& quantityOf)
    {
        while (part_ < parts && earlier >= before_ + quantityOf(part_)) {
            before_ += quantityOf(part_);
            ++part_;
        }
        return part_;
    }

private:
    std::size_t part_ = 0;
    long long before_ = 0;  // the quantities of the parts before part_
};
