// PNG reading and writing of TImageCanvas through cairo.
#include <cairo.h>

#include <cstring>
#include <fstream>

#include "platform/graphics/image_canvas.h"
#include "platform/rtl/exceptions.h"

namespace {

// A cairo surface holding the canvas's pixels: RGB when every pixel is opaque, else ARGB with
// premultiplied colours (what cairo expects).
cairo_surface_t* ToSurface(const TImageCanvas& c) {
    // The scan stops at the first pixel whose alpha is not 0xFF; one such pixel makes the whole
    // file ARGB.
    bool opaque = true;
    const size_t n = static_cast<size_t>(c.Width()) * c.Height();
    for (size_t i = 0; i < n && opaque; ++i) opaque = (c.Pixels()[i] >> 24) == 0xFF;
    // A zero-sized canvas still gets a 1 x 1 surface, which cairo creates cleared and the loops
    // below never touch.
    cairo_surface_t* s = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                    std::max(1, c.Width()), std::max(1, c.Height()));
    // cairo requires a flush before direct writes to the surface data and mark_dirty after them.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < c.Height(); ++y) {
        // Rows are addressed through cairo's stride, which can be larger than four bytes times the
        // width.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < c.Width(); ++x) {
            std::uint32_t p = c.RawPixel(x, y);
            if (opaque) {
                row[x] = p | 0xFF000000u;
                continue;
            }
            const std::uint32_t a = p >> 24;
            // Premultiplies with rounding: alpha 128 and red 255 give (255 * 128 + 127) / 255 =
            // 128; alpha 0 zeroes every channel.
            auto pm = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            row[x] = (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) | pm(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// Stream callback for cairo's PNG writer: the closure is the output vector, each chunk is appended
// and success is always reported.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::vector<unsigned char> TImageCanvas::EncodePng() const {
    cairo_surface_t* s = ToSurface(*this);
    std::vector<unsigned char> out;
    const cairo_status_t st = cairo_surface_write_to_png_stream(s, AppendBytes, &out);
    // The surface is destroyed before any throw, so a failed encode leaks nothing.
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) throw Exception(cairo_status_to_string(st));
    return out;
}

void TImageCanvas::SavePng(const std::string& path) const {
    // Encoding finishes in memory before the file is opened, so an encoding error throws without
    // truncating an existing file.
    const std::vector<unsigned char> data = EncodePng();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    f.close();
    // The stream state is checked after close, so a failed open, write or close all end in
    // EFileError.
    if (!f) throw EFileError(("Cannot write the image file " + path).c_str());
}

void TImageCanvas::LoadPng(const std::string& path) {
    // cairo reports a failed read through the surface status, and that error surface is still
    // destroyed.
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw EFileError(("Cannot read the image file " + path).c_str());
    }
    // Convert whatever cairo gave into plain ARGB (not premultiplied).
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                                       cairo_image_surface_get_height(s));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    // SOURCE copies pixels, alpha included, instead of blending them onto the cleared target; a
    // PNG without alpha arrives fully opaque.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // Flushed before its data is read directly.
    cairo_surface_flush(argb);
    const int w = cairo_image_surface_get_width(argb);
    const int h = cairo_image_surface_get_height(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Undoes premultiplication, rounded and capped at 255: alpha 128 and stored red 128
            // give (128 * 255 + 64) / 128 = 255.
            auto un = [a](std::uint32_t v) { return a == 0 ? 0u : std::min<std::uint32_t>(255, (v * 255 + a / 2) / a); };
            // Fully transparent pixels carry no colour once premultiplied, so they become white
            // with zero alpha.
            pixels[static_cast<size_t>(y) * w + x] =
                a == 0 ? 0x00FFFFFFu : (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
        }
    }
    cairo_surface_destroy(argb);
    // The canvas is replaced only after the whole conversion, so a read error leaves it as it was.
    width_ = w;
    height_ = h;
    pixels_ = std::move(pixels);
}
