#pragma once

// Bin-packing lists of the kind of BPPLIB's AI and ANI families (Delorme,
// Iori & Martello, EJOR 255(1), 2016; BPPLIB, Optim Lett 12:235-250, 2018),
// made from a seed with their optimum known by construction.
//
// Sources. The published construction could not be read: the search reached
// only the opening pages of the BPPLIB paper and the start of the library's
// web page, not the section on the AI/ANI instances, so neither their sizes
// (201 items for ANI, 202 for AI, from memory: 201, 402, ... and 202, 403,
// ...) nor the way they split items are checked. What follows is our own
// construction of the same kind ("augmented": a small kernel plus bins that
// triplets of items fill exactly), after Caprara, Dell'Amico, Díaz-Díaz, Iori
// & Rizzi (Math Prog B, 2015) for the non-IRUP kernel. Its properties are
// proven below and checked each time a list is made.
//
// ANI (n = 15 + 3k items, optimum one above the LP bound). Kernel: the 15
// edges e of the Petersen graph, sizes M + 5 d_e with M = 1 (mod 5) and
// capacity c = 5M. d is zero on each of the graph's 6 perfect matchings, so
// each matching fills a bin exactly, and every edge lies in two of them: half
// a bin of each is an LP solution of value 3 for the kernel. No 3 disjoint
// 5-sets of edges have d-sums 0 (checked by enumeration), so the kernel does
// not fit 3 bins. Plus k bins filled exactly by triplets of sizes = 0 (mod 5)
// in (c/4, c/2). LP = k + 3; any 4 kernel items are < c and any 6 are > c.
// If k + 3 bins held the list, each would be full; a full bin holds a
// multiple of 5 kernel items (sizes mod 5), so 0 or 5; 5 kernel items leave
// less than c/4, so no triplet item joins them, and 3 such bins would split
// the kernel into 3 exact bins: impossible. Optimum k + 4 (4 kernel bins of
// at most 4 items and the k triplet bins).
//
// AI (n = 19 + 3k items, a perfect packing, optimum = LP bound). Kernel: the
// 15 edges of the pentagonal prism, which splits into 3 perfect matchings;
// d sums to 0 on each, so the kernel fills 3 bins exactly. Plus k triplet
// bins and one bin of 4 items (sizes = 0 mod 5), all exactly full: the
// optimum is the total size / c = k + 4.

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace hardlists {

struct HardList {
    long long capacity = 0;
    std::vector<long long> sizes;
    long long optimum = 0;  // bins, by construction
};

using Edges = std::array<std::pair<int, int>, 15>;

// Outer cycle u0..u4 (0-4), spokes u_i v_i, inner pentagram v_i v_{i+2} (5-9).
inline Edges petersenEdges()
{
    Edges edges;
    for (int i = 0; i < 5; ++i) {
        edges[i] = {i, (i + 1) % 5};
        edges[5 + i] = {i, 5 + i};
        edges[10 + i] = {5 + i, 5 + (i + 2) % 5};
    }
    return edges;
}

// The same with an inner cycle v_i v_{i+1}: the pentagonal prism.
inline Edges prismEdges()
{
    Edges edges = petersenEdges();
    for (int i = 0; i < 5; ++i)
        edges[10 + i] = {5 + i, 5 + (i + 1) % 5};
    return edges;
}

// Every perfect matching, as a mask over the 15 edges.
inline std::vector<unsigned> perfectMatchings(const Edges& edges)
{
    std::vector<unsigned> matchings;
    for (unsigned mask = 0; mask < (1u << 15); ++mask) {
        if (std::bitset<15>(mask).count() != 5)
            continue;
        unsigned covered = 0;
        for (int e = 0; e < 15; ++e)
            if (mask >> e & 1)
                covered |= 1u << edges[e].first | 1u << edges[e].second;
        if (covered == (1u << 10) - 1)
            matchings.push_back(mask);
    }
    return matchings;
}

inline long long sumOver(unsigned mask, const std::array<long long, 15>& values)
{
    long long sum = 0;
    for (int e = 0; e < 15; ++e)
        if (mask >> e & 1)
            sum += values[e];
    return sum;
}

// Whether the 15 values split into three 5-sets each summing to 0.
inline bool splitsIntoThreeZeroSums(const std::array<long long, 15>& values)
{
    std::set<unsigned> zero;
    for (unsigned mask = 0; mask < (1u << 15); ++mask)
        if (std::bitset<15>(mask).count() == 5 && sumOver(mask, values) == 0)
            zero.insert(mask);
    for (unsigned a : zero)
        for (unsigned b : zero)
            if ((a & b) == 0 && zero.count(((1u << 15) - 1) ^ a ^ b))
                return true;
    return false;
}

inline long long drawBetween(std::mt19937_64& random, long long least, long long most)
{
    return least + static_cast<long long>(random() % static_cast<std::uint64_t>(most - least + 1));
}

// `bins` bins of capacity 5M, each filled exactly by three sizes = 0 (mod 5)
// in (5M/4, 5M/2), the largest between 38 % and 49 % of the bin.
inline void addTriplets(std::mt19937_64& random, long long M, long long bins, std::vector<long long>& sizes)
{
    for (long long b = 0; b < bins; ++b) {
        const long long first = drawBetween(random, (38 * M + 99) / 100, 49 * M / 100);
        const long long second = drawBetween(random, M / 4 + 1, (M - first) / 2);
        for (long long size : {first, second, M - first - second})
            sizes.push_back(5 * size);
    }
}

// A list of `items` items of the ANI kind (items = 15 + 3k, k >= 1) or the
// AI kind (items = 19 + 3k, k >= 0); throws std::invalid_argument for other
// counts and std::logic_error if a property of the construction fails.
inline HardList makeHardList(bool nonIrup, long long items, std::mt19937_64& random)
{
    const long long rest = items - (nonIrup ? 15 : 19);
    if (rest < (nonIrup ? 3 : 0) || rest % 3 != 0)
        throw std::invalid_argument(nonIrup ? "ANI lists have 15 + 3k items, k >= 1"
                                            : "AI lists have 19 + 3k items, k >= 0");
    // Whole multiples of 5 to add to each edge's size; zero on every perfect
    // matching of the Petersen graph, no 3 disjoint zero 5-sets.
    std::array<long long, 15> d = {83, -36, 43, -21, -26, 73, -52, -24, 63, -60, 11, -77, 61, -26, -12};
    const Edges edges = nonIrup ? petersenEdges() : prismEdges();
    if (nonIrup) {
        if (random() % 2)
            for (long long& value : d)
                value = -value;
    } else {
        // Three disjoint perfect matchings; d zero on each.
        const std::vector<unsigned> matchings = perfectMatchings(edges);
        std::array<unsigned, 3> colours{};
        for (unsigned a : matchings)
            for (unsigned b : matchings)
                if ((a & b) == 0 && std::count(matchings.begin(), matchings.end(), ((1u << 15) - 1) ^ a ^ b))
                    colours = {a, b, ((1u << 15) - 1) ^ a ^ b};
        // Four draws within 70 on each colour, the fifth their negated sum,
        // drawn again until it is within 70 too.
        for (unsigned colour : colours)
            for (bool within = false; !within;) {
                int last = -1;
                long long sum = 0;
                for (int e = 0; e < 15; ++e)
                    if (colour >> e & 1) {
                        d[e] = drawBetween(random, -70, 70);
                        sum += d[e];
                        last = e;
                    }
                d[last] -= sum;
                within = d[last] >= -70 && d[last] <= 70;
            }
        for (unsigned colour : colours)
            if (colour == 0 || sumOver(colour, d) != 0)
                throw std::logic_error("the prism's edges lost their 3 exact bins");
    }
    const long long M = 2491 + 5 * drawBetween(random, 0, 100), capacity = 5 * M;
    HardList list{capacity, {}, 0};
    for (int e = 0; e < 15; ++e)
        list.sizes.push_back(M + 5 * d[e]);

    std::vector<long long> kernel = list.sizes;
    std::sort(kernel.begin(), kernel.end());
    const auto total = [&](auto from, auto to) { return std::accumulate(from, to, 0LL); };
    bool holds = total(kernel.begin(), kernel.end()) == 3 * capacity &&
                 total(kernel.end() - 4, kernel.end()) < capacity &&
                 total(kernel.begin(), kernel.begin() + 6) > capacity;
    if (nonIrup) {
        const std::vector<unsigned> matchings = perfectMatchings(edges);
        holds = holds && matchings.size() == 6 && !splitsIntoThreeZeroSums(d) &&
                capacity - total(kernel.begin(), kernel.begin() + 5) < capacity / 4;
        for (unsigned matching : matchings)
            holds = holds && sumOver(matching, d) == 0;
    }
    if (!holds)
        throw std::logic_error("the kernel lost a property its optimum rests on");

    addTriplets(random, M, rest / 3, list.sizes);
    list.optimum = rest / 3 + 4;
    if (!nonIrup) {
        long long left = M;
        for (int k = 0; k < 3; ++k) {
            const long long size = drawBetween(random, M / 5, 3 * M / 10);
            list.sizes.push_back(5 * size);
            left -= size;
        }
        list.sizes.push_back(5 * left);
        if (total(list.sizes.begin(), list.sizes.end()) != list.optimum * capacity)
            throw std::logic_error("the AI list does not fill its bins exactly");
    }
    return list;
}

}  // namespace hardlists
