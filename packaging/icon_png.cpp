/*
 * Writes an RGBA image to a PNG file and reads one back through libspng. Both functions declare
 * the stream before the context, so on every return the context, which still points at the stream,
 * is destroyed first. The writer reports failure as false, the reader as a default image.
 */
#include <spng.h>

#include <cstdio>
#include <memory>

#include "packaging/icon_image.h"

namespace {

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

struct FileClose {
    // unique_ptr skips the deleter for null, so a failed fopen never reaches fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileClose>;

}  // namespace

bool WriteRgbaPng(const std::string& path, const RgbaImage& image) {
    File file(std::fopen(path.c_str(), "wb"));
    Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!file || !context || spng_set_png_file(context.get(), file.get()) != 0) return false;
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.width);
    header.height = static_cast<std::uint32_t>(image.height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    // SPNG_FMT_PNG takes the pixels as the header lays them out, so rgba must hold width * height
    // * 4 bytes: 1024 for 16 x 16.
    if (spng_set_ihdr(context.get(), &header) != 0 ||
        spng_encode_image(context.get(), image.rgba.data(), image.rgba.size(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) != 0) {
        return false;
    }
    context.reset();  // the encoder's last bytes reach the stream before it closes
    // Buffered write errors, such as a full disk, surface here; the deleter drops fclose's result.
    return std::fflush(file.get()) == 0 && !std::ferror(file.get());
}

RgbaImage ReadRgbaPng(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    Context context(spng_ctx_new(0));
    spng_ihdr header{};
    std::size_t size = 0;
    if (!file || !context || spng_set_png_file(context.get(), file.get()) != 0 ||
        spng_get_ihdr(context.get(), &header) != 0 ||
        spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size) != 0) {
        return {};
    }
    RgbaImage image{static_cast<int>(header.width), static_cast<int>(header.height), {}};
    image.rgba.resize(size);
    if (spng_decode_image(context.get(), image.rgba.data(), size, SPNG_FMT_RGBA8, 0) != 0) {
        return {};
    }
    return image;
}
