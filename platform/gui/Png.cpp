/*
 * Converts between bitmaps and PNG data with stb_image. Both directions go through a temporary
 * buffer of RGBA bytes, which is reordered to and from the bitmap's packed colour.
 */
#include "platform/gui/Png.h"

#include <climits>
#include <cstdio>
#include <memory>

#include "stb_image.h"
#include "stb_image_write.h"

namespace gui {

std::optional<Bitmap> DecodePng(const std::uint8_t* data, std::size_t size) {
    // stb_image takes the size as an int.
    if (data == nullptr || size == 0 || size > std::size_t(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_memory(data, int(size), &w, &h, &channels, 4), stbi_image_free);
    if (!rgba) return std::nullopt;
    Bitmap bitmap(w, h);
    // Returns nothing when the dimensions give an empty bitmap.
    if (bitmap.IsEmpty()) return std::nullopt;
    for (int y = 0; y < h; ++y) {
        const stbi_uc* p = rgba.get() + std::size_t(y) * std::size_t(w) * 4;
        Color* row = bitmap.Row(y);
        for (int x = 0; x < w; ++x, p += 4)
            row[x] = (Color(p[3]) << 24) | (Color(p[0]) << 16) | (Color(p[1]) << 8) | Color(p[2]);
    }
    return bitmap;
}

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap) {
    std::vector<std::uint8_t> out;
    if (bitmap.IsEmpty()) return out;
    std::vector<std::uint8_t> rgba(std::size_t(bitmap.Width()) * std::size_t(bitmap.Height()) * 4);
    std::uint8_t* p = rgba.data();
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x, p += 4) {
            const Color c = bitmap.Row(y)[x];
            p[0] = std::uint8_t(RedOf(c));
            p[1] = std::uint8_t(GreenOf(c));
            p[2] = std::uint8_t(BlueOf(c));
            p[3] = std::uint8_t(AlphaOf(c));
        }
    // The writer may call this several times; each call appends its bytes to the output.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(context)->insert(
            static_cast<std::vector<std::uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &out, bitmap.Width(), bitmap.Height(), 4, rgba.data(),
                                bitmap.Width() * 4))
        out.clear();
    return out;
}

bool WritePng(const Bitmap& bitmap, const std::string& path) {
    const std::vector<std::uint8_t> bytes = EncodePng(bitmap);
    if (bytes.empty()) return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    // A short write counts as failure; the file is closed when the pointer goes out of scope.
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

}  // namespace gui
