#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trilines::bench {

// Pixels as 0x00RRGGBB, row after row.
struct Picture
{
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> mask; // 1 where the pixel counts
};

// The reference file: written by `screen_clock reference`, read by `screen_clock run`.
void WritePicture(const Picture &picture, const std::string &path);
Picture ReadPicture(const std::string &path);

} // namespace trilines::bench
