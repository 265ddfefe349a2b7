#pragma once

// The shop lists ShopListBench runs tilsa-plan on: per kind, a maker that
// draws one list from a seeded generator. The same seed gives the same lists,
// so two builds of tilsa-plan are measured on the very same files.

#include <functional>
#include <random>
#include <string>
#include <vector>

using Random = std::mt19937_64;

// A number drawn from [least, most].
long long between(Random& random, long long least, long long most);

// A cut list's text, the options that give its stock and saw, and a stock
// file to write beside it (none when empty).
struct ShopList {
    std::string cutList;
    std::vector<std::string> options;
    std::string stockFile;
};

struct ShopKind {
    std::string name;
    // Makes the list numbered `index` of this kind.
    std::function<ShopList(Random&, int index)> make;
    bool fixed = false;  // the same list every time: run once
};

// The seven kinds of lengths first measured (one stock length or one set of
// several, 15 lengths, 1-8 each), then shop jobs: 2-4 stock lengths bought at
// cost = length, at costs not proportional to length, the same with offcuts
// on the rack, counted stock only; each in eighths, tenths of an inch and
// whole millimetres, 20-500 pieces of 5-60 lengths; a kerf of 1/8" and a trim
// of 1/2" on every other list. Last, a fixed two-wood cabinet job.
std::vector<ShopKind> shopKinds();
