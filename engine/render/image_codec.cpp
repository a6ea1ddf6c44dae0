#include "engine/render/image_codec.h"

#include <libdeflate.h>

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

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t n) {
  Put32(out, static_cast<uint32_t>(n));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (n) out.insert(out.end(), data, data + n);
  Put32(out, static_cast<uint32_t>(libdeflate_crc32(0, &out[start], n + 4)));
}

}  // namespace

std::vector<uint8_t> EncodePngRows(const uint8_t* rows, int width, int height, int bpp, size_t stride, int level) {
  std::vector<uint8_t> out;
  if (!rows || width <= 0 || height <= 0 || (bpp != 3 && bpp != 4)) return out;
  // Every row with the Sub filter: cheap, and close to the best ratio for photos and flat art.
  const size_t rowBytes = static_cast<size_t>(width) * bpp;
  std::vector<uint8_t> filtered(static_cast<size_t>(height) * (rowBytes + 1));
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = rows + stride * y;
    uint8_t* dst = &filtered[static_cast<size_t>(y) * (rowBytes + 1)];
    dst[0] = 1;
    std::memcpy(dst + 1, src, static_cast<size_t>(bpp));
    for (size_t i = bpp; i < rowBytes; ++i) dst[1 + i] = static_cast<uint8_t>(src[i] - src[i - bpp]);
  }
  libdeflate_compressor* comp = libdeflate_alloc_compressor(level < 0 ? 0 : (level > 12 ? 12 : level));
  if (!comp) return out;
  std::vector<uint8_t> z(libdeflate_zlib_compress_bound(comp, filtered.size()));
  z.resize(libdeflate_zlib_compress(comp, filtered.data(), filtered.size(), z.data(), z.size()));
  libdeflate_free_compressor(comp);
  if (z.empty()) return out;
  const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.assign(sig, sig + 8);
  uint8_t ihdr[13] = {0};
  for (int i = 0; i < 4; ++i) {
    ihdr[i] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (24 - 8 * i));
    ihdr[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (24 - 8 * i));
  }
  ihdr[8] = 8;                    // bits a channel
  ihdr[9] = bpp == 3 ? 2 : 6;     // RGB or RGBA
  Chunk(out, "IHDR", ihdr, 13);
  Chunk(out, "IDAT", z.data(), z.size());
  Chunk(out, "IEND", nullptr, 0);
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
