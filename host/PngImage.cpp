/*
 * Encodes RGBA pixels as a PNG through libpng's simplified API, writing to a ReplacingFile's
 * temporary path and committing only after the encoder succeeds.
 */
#include "host/PngImage.h"

#include "host/HostError.h"
#include "host/ReplacingFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace host
{
namespace
{
struct FileCloser
{
    void operator() (std::FILE* file) const noexcept { std::fclose (file); }
};

bool encode (std::FILE* file, const std::vector<std::uint8_t>& rgba, int width, int height)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32> (width);
    image.height = static_cast<png_uint_32> (height);
    image.format = PNG_FORMAT_RGBA;
    // The zero row stride means tightly packed rows, so rgba must hold width * height * 4 bytes.
    return png_image_write_to_stdio (&image, file, 0, rgba.data(), 0, nullptr) != 0;
}
} // namespace

void writePng (const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height)
{
    ReplacingFile output (path);

    {
        // The enclosing block closes the file before commit() renames it.
        const std::unique_ptr<std::FILE, FileCloser> file (std::fopen (output.temporaryPath().c_str(), "wb"));

        if (file == nullptr || ! encode (file.get(), rgba, width, height))
            throw HostError ("cannot write " + path);
    }

    output.commit();
}
} // namespace host
