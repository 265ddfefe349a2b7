#pragma once

// Gives the pieces of a plan back to the parts they are cut for, in plan
// order (PlanOrder.h).

#include "CutModel.h"

#include <string>
#include <unordered_map>
#include <vector>

// The parts of one dimension, numbered.
struct PartNumbering {
    // Exact length to the parts of that length, in cut-list order.
    std::unordered_map<double, std::vector<Part>> partsByLength;
    // The first part of each distinct part number, in cut-list order; the
    // one at position n (from 1) has the ID n.
    std::vector<Part> uniqueParts;
    std::unordered_map<std::string, int> partIdByNumber;
};

// Numbers the parts of `cutList` whose dimension is exactly `dimension`.
PartNumbering numberParts(const CutList& cutList, const std::string& dimension);

// The part that a piece stands for, among the parts of its length, when
// `earlierPieces` pieces of the same length come before it in plan order;
// null when that is more pieces than the parts ask for.
const Part* attributePiece(const std::vector<Part>& partsOfLength, std::size_t earlierPieces);

// For every cut of every stock, in plan order: the part it is attributed to,
// or null when its length belongs to no part of the dimension.
using PieceParts = std::vector<std::vector<const Part*>>;
PieceParts attributePieces(const std::vector<StockCuts>& stocks, const PartNumbering& numbering);

// The ID a piece's bubble shows: its part's ID, or 1 when it has no part.
int pieceId(const PartNumbering& numbering, const Part* part);

// Part number to the stock number (from 1) of each piece attributed to it,
// in plan order, repeats included. Pieces without a part, or of a part
// without a part number, are left out.
using StocksByPartNumber = std::unordered_map<std::string, std::vector<int>>;
StocksByPartNumber stocksByPartNumber(const PieceParts& pieceParts);
