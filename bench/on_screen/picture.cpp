/*
 * Stores a picture as a text line with width and height, then the raw pixels in the machine's byte
 * order, then the mask.
 */
#include "bench/on_screen/picture.h"

#include <fstream>
#include <stdexcept>

namespace trilines::bench {

void WritePicture(const Picture &picture, const std::string &path)
{
    std::ofstream out(path, std::ios::binary);
    out << picture.w << ' ' << picture.h << '\n';
    out.write(reinterpret_cast<const char *>(picture.pixels.data()),
              std::streamsize(picture.pixels.size() * 4));
    out.write(reinterpret_cast<const char *>(picture.mask.data()),
              std::streamsize(picture.mask.size()));
}

Picture ReadPicture(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    Picture picture;
    in >> picture.w >> picture.h;
    // Takes the newline after the header, which would otherwise shift every pixel by a byte.
    in.get();
    picture.pixels.resize(size_t(picture.w) * picture.h);
    // One mask byte per pixel is expected, so a picture written without its mask fails below.
    picture.mask.resize(picture.pixels.size());
    in.read(reinterpret_cast<char *>(picture.pixels.data()),
            std::streamsize(picture.pixels.size() * 4));
    in.read(reinterpret_cast<char *>(picture.mask.data()), std::streamsize(picture.mask.size()));
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return picture;
}

} // namespace trilines::bench
