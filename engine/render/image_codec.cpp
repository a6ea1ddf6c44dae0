#include "engine/render/image_codec.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace engine {

bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  if (!data || size == 0) { error = "empty data"; return false; }
  if (size > static_cast<size_t>(INT32_MAX)) { error = "file too large"; return false; }
  int w = 0, h = 0, n = 0;
  // Read the header first so a huge image is refused before anything is allocated.
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &n)) {
    error = std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxDecodeSide || h > kMaxDecodeSide ||
      static_cast<int64_t>(w) * h > kMaxDecodePixels) {
    error = "image of " + std::to_string(w) + " x " + std::to_string(h) + " is larger than allowed";
    return false;
  }
  stbi_uc* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
  if (!px) { error = std::string("cannot decode image (") + stbi_failure_reason() + ")"; return false; }
  out.width = w;
  out.height = h;
  out.channelsInFile = n;
  out.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return true;
}

bool DecodeImageFile(const std::string& path, DecodedImage& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) { error = "cannot open " + path; return false; }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return DecodeImage(bytes.data(), bytes.size(), out, error);
}

namespace {

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void PngFlush(png_structp) {}

}  // namespace

std::vector<uint8_t> EncodePngRows(const uint8_t* rows, int width, int height, int bpp, size_t stride, int level) {
  std::vector<uint8_t> out;
  if (!rows || width <= 0 || height <= 0 || (bpp != 3 && bpp != 4)) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  if (!info) { png_destroy_write_struct(&png, nullptr); return out; }
  std::vector<png_bytep> rowPtrs(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rowPtrs[y] = const_cast<png_bytep>(rows + stride * y);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return out;
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, width, height, 8, bpp == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, level < 0 ? 0 : (level > 9 ? 9 : level));
  // Sub filtering is cheap and close to the best ratio for photos and flat art.
  png_set_filter(png, 0, level <= 3 ? PNG_FILTER_SUB : PNG_ALL_FILTERS);
  png_write_info(png, info);
  png_write_image(png, rowPtrs.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<uint8_t> EncodePng(const Image& image, PngChannels channels, int level) {
  if (image.empty()) return {};
  const int bpp = channels == PngChannels::RGB ? 3 : 4;
  std::vector<uint8_t> rows(static_cast<size_t>(image.width) * image.height * bpp);
  for (int y = 0; y < image.height; ++y) {
    const uint32_t* src = image.Row(image.height - 1 - y);  // PNG rows go top first
    uint8_t* dst = rows.data() + static_cast<size_t>(y) * image.width * bpp;
    for (int x = 0; x < image.width; ++x, dst += bpp) {
      uint32_t p = src[x];
      uint32_t a = PixelA(p);
      if (a == 255 || bpp == 3) {
        // Opaque, or alpha dropped: a premultiplied pixel over black is its own RGB.
        dst[0] = static_cast<uint8_t>(PixelR(p));
        dst[1] = static_cast<uint8_t>(PixelG(p));
        dst[2] = static_cast<uint8_t>(PixelB(p));
        if (bpp == 4) dst[3] = 255;
      } else {
        Color32 c = UnpackStraight(p);
        dst[0] = c.r; dst[1] = c.g; dst[2] = c.b; dst[3] = c.a;
      }
    }
  }
  return EncodePngRows(rows.data(), image.width, image.height, bpp, static_cast<size_t>(image.width) * bpp, level);
}

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) { error = "cannot open " + tmp + ": " + std::strerror(errno); return false; }
  size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
  bool ok = written == bytes.size();
  if (!ok) error = "cannot write " + tmp + ": " + std::strerror(errno);
  if (std::fclose(f) != 0 && ok) { ok = false; error = "cannot close " + tmp + ": " + std::strerror(errno); }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = "cannot rename " + tmp + " to " + path + ": " + std::strerror(errno);
  }
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

}  // namespace engine
