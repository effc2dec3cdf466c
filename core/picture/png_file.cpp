#include "core/picture/png_file.h"

#include <spng.h>
#include <zlib.h>

#include <memory>

namespace {

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// Bytes of one chunk other than the pixels, and of all of them, a PNG is read with.
constexpr std::size_t PNG_CHUNK_LIMIT = 64 * 1024;
constexpr std::size_t PNG_CHUNK_CACHE_LIMIT = 1024 * 1024;

// Decides between tEXt and iTXt. Where char is signed, a UTF-8 byte such as 0xC3 is negative and
// fails the first test; where it is unsigned, it fails the second. A line break counts as not
// plain too.
bool PlainText(const std::string& text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool WritePng(std::FILE* file, const PngPicture& picture) {
    Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context || spng_set_png_file(context.get(), file) != 0) {
        return false;
    }
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(picture.width);
    header.height = static_cast<std::uint32_t>(picture.height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    // Run-length matching after the row filters: on traced pictures about a quarter of the
    // time of the library's default for files some 9% larger (1920 x 1080 of the demo scene:
    // 1.54 MB against 1.42 MB). Any fixed setting gives the same bytes on every run.
    if (spng_set_ihdr(context.get(), &header) != 0 ||
        spng_set_option(context.get(), SPNG_IMG_COMPRESSION_STRATEGY, Z_RLE) != 0) {
        return false;
    }
    // The chunk structures point into the texts, which outlive the encoding.
    std::vector<spng_text> chunks;
    char empty[] = "";
    for (const RecordText& t : picture.texts) {
        // The keyword array must also hold a terminating zero, so a key as long as the array is
        // already too long. The zero itself comes from the value-initialised chunk, since copy
        // adds none.
        if (t.key.empty() || t.key.size() >= sizeof(spng_text::keyword) || t.text.empty()) {
            continue;  // no chunk can hold it (a scene with no name, say)
        }
        spng_text chunk{};
        t.key.copy(chunk.keyword, t.key.size());
        chunk.type = PlainText(t.text) ? SPNG_TEXT : SPNG_ITXT;
        chunk.length = t.text.size();
        chunk.text = const_cast<char*>(t.text.c_str());
        chunk.language_tag = empty;
        chunk.translated_keyword = empty;
        chunks.push_back(chunk);
    }
    if (!chunks.empty() && spng_set_text(context.get(), chunks.data(),
                                         static_cast<std::uint32_t>(chunks.size())) != 0) {
        return false;
    }
    // Encoding may leave bytes in the stream's buffer, and the file is not closed here, so a full
    // disk might show only at the flush.
    return spng_encode_image(context.get(), picture.rgb.data(), picture.rgb.size(), SPNG_FMT_PNG,
                             SPNG_ENCODE_FINALIZE) == 0 &&
           std::fflush(file) == 0 && std::ferror(file) == 0;
}

PngReading ReadPng(const std::string& name, int width, int height, PngPicture* picture) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        return PngReading::CannotOpen;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, std::fclose);
    Context context(spng_ctx_new(0));
    spng_ihdr header{};
    // The record of a run takes a few short text chunks; a chunk bigger than any of them (a
    // compressed text that inflates to gigabytes, say) is no record, and the chunks kept in
    // memory stay within a small multiple of that. The pixels are not held to it.
    if (!context ||
        spng_set_chunk_limits(context.get(), PNG_CHUNK_LIMIT, PNG_CHUNK_CACHE_LIMIT) != 0 ||
        spng_set_png_file(context.get(), file) != 0 || spng_get_ihdr(context.get(), &header) != 0) {
        return PngReading::NotPng;
    }
    PngPicture read;
    read.width = static_cast<int>(header.width);
    read.height = static_cast<int>(header.height);
    std::uint32_t count = 0;
    if (spng_get_text(context.get(), nullptr, &count) == 0 && count > 0) {
        std::vector<spng_text> chunks(count);
        if (spng_get_text(context.get(), chunks.data(), &count) == 0) {
            for (const spng_text& chunk : chunks) {
                read.texts.push_back({chunk.keyword, std::string(chunk.text, chunk.length)});
            }
        }
    }
    if (header.width == static_cast<std::uint32_t>(width) &&
        header.height == static_cast<std::uint32_t>(height)) {
        std::size_t size = 0;
        if (spng_decoded_image_size(context.get(), SPNG_FMT_RGB8, &size) != 0) {
            return PngReading::NotPng;
        }
        read.rgb.resize(size);
        if (spng_decode_image(context.get(), read.rgb.data(), size, SPNG_FMT_RGB8, 0) != 0) {
            return PngReading::NotPng;
        }
    }
    *picture = std::move(read);
    return PngReading::Read;
}
