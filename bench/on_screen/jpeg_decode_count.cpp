// Preloaded into a program, counts its JPEG decodes where they happen: at each call of
// libjpeg's jpeg_start_decompress, whoever makes it (our picture or a Qt image plugin), one line
// is appended to the file that TRILINES_JPEG_DECODES names.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

extern "C" boolean jpeg_start_decompress(j_decompress_ptr info)
{
    using Start = boolean (*)(j_decompress_ptr);
    // The caller's libjpeg, which a plugin may have loaded out of the global scope.
    static const auto start = reinterpret_cast<Start>(
            dlsym(dlopen(TRILINES_LIBJPEG, RTLD_LAZY | RTLD_NOLOAD), "jpeg_start_decompress"));
    if (const char *path = std::getenv("TRILINES_JPEG_DECODES")) {
        const int log = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (log >= 0) {
            [[maybe_unused]] const ssize_t written = write(log, "decode\n", 7);
            close(log);
        }
    }
    return start(info);
}
