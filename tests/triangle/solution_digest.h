#pragma once

#include "tests/triangle/reachable_triples.h"
#include "triangle/solution.h"

#include <cstdint>
#include <vector>

namespace trilines {

// A binary floating-point value as (-1)^negative · significand · 2^exponent, the significand's
// top bit set; zero as a zero significand and exponent.
struct Parts
{
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;

    friend bool operator==(const Parts &, const Parts &) = default;
};

inline Parts PartsOf(const Extended &value)
{
    return { value.Negative(), value.Significand(), value.Exponent() };
}

struct SolutionParts
{
    bool valid = false;
    Parts s;
    Parts a;
};

// The digest of every reachable triple's solution, as the x87's long double gives it on amd64:
// ReachableSolutionsDigest of the x87's solutions (x87_agreement_test), recorded.
inline constexpr std::uint64_t X87SolutionsDigest = 0x569064BD470C9482;

// The digest of solve's parts over every reachable triple, in the order of L1, L2 and L3.
template <typename Solve>
std::uint64_t ReachableSolutionsDigest(Solve solve)
{
    std::vector<std::uint64_t> baseDigests(MaxBase + 1);
    ForEachBase([&](int l1) {
        Digest digest;
        for (int l2 = 0; l2 <= MaxSide; ++l2) {
            for (int l3 = 0; l3 <= MaxSide; ++l3) {
                const SolutionParts solution = solve(Lengths{ double(l1), double(l2), double(l3) });
                digest.Add(solution.valid);
                for (const Parts &value : { solution.s, solution.a }) {
                    digest.Add(value.negative);
                    digest.Add(value.significand);
                    digest.Add(
                            static_cast<std::uint64_t>(static_cast<std::int64_t>(value.exponent)));
                }
            }
        }
        baseDigests[static_cast<std::size_t>(l1)] = digest.Value();
    });
    Digest digest;
    for (const std::uint64_t baseDigest : baseDigests)
        digest.Add(baseDigest);
    return digest.Value();
}

} // namespace trilines
