#pragma once

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace trilines {

// Every triple the spin edits can reach, plus a zero in any place: L1 0 to 300, L2 and L3 0 to
// 250.
inline constexpr int MaxBase = 300;
inline constexpr int MaxSide = 250;
inline constexpr std::int64_t ReachableTripleCount =
        std::int64_t{ MaxBase + 1 } * (MaxSide + 1) * (MaxSide + 1);

// Calls visitBase(l1) once for every base, spread over the machine's cores.
template <typename VisitBase>
void ForEachBase(VisitBase visitBase)
{
    const unsigned threadCount = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> threads;
    for (unsigned first = 0; first < threadCount; ++first) {
        threads.emplace_back([&visitBase, first, threadCount] {
            for (int l1 = static_cast<int>(first); l1 <= MaxBase;
                 l1 += static_cast<int>(threadCount))
                visitBase(l1);
        });
    }
}

// A 64-bit FNV-1a digest of whole numbers, each taken as its eight bytes from the lowest, so that
// it is the same on every architecture.
class Digest
{
public:
    void Add(std::uint64_t value)
    {
        for (int byte = 0; byte < 8; ++byte) {
            value_ ^= (value >> (8 * byte)) & 0xFF;
            value_ *= 0x100000001B3;
        }
    }

    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325;
};

} // namespace trilines
