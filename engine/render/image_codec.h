// Image files: PNG decoding (libpng), JPEG decoding (libjpeg-turbo) and PNG encoding (libdeflate,
// which the benchmark found about twice as fast as zlib at a smaller size).
//
// Decoding refuses images larger than kMaxDecodePixels or wider/taller than
// kMaxDecodeSide, so a hostile or broken file cannot make the game allocate
// gigabytes; the caller logs the error text. Encoding writes RGB (no alpha) or
// RGBA, 8 bits a channel, top row first as PNG wants, from an Image (bottom row
// first, premultiplied: the alpha is divided out again). Pure functions, safe
// from any thread (the photo capture encodes on a worker).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

inline constexpr int kMaxDecodeSide = 8192;
inline constexpr int64_t kMaxDecodePixels = 4096LL * 4096LL;

// A decoded file: straight-alpha RGBA8, rows top first as stored in the file.
struct DecodedImage {
  int width = 0;
  int height = 0;
  int channelsInFile = 4;
  std::vector<uint8_t> rgba;
};

// PNG or JPEG bytes; false with `error` set when the bytes do not decode or the
// image is too large.
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error);
bool DecodeImageFile(const std::string& path, DecodedImage& out, std::string& error);

enum class PngChannels { RGB, RGBA };

// Compression level 1 (fastest) to 12 (smallest); 0 stores without compression.
// Level 1 (the default) writes a 936 x 600 photo in about 14 ms.
std::vector<uint8_t> EncodePng(const Image& image, PngChannels channels, int level = 1);
// Straight-alpha rows (top first) of 3 or 4 bytes a pixel.
std::vector<uint8_t> EncodePngRows(const uint8_t* rows, int width, int height, int bytesPerPixel,
                                   size_t stride, int level = 1);

// Writes bytes through files::WriteAtomic (a synced temporary file renamed over the
// target), so neither a reader nor a crash ever leaves half a file. False when it
// cannot: the folder is missing (not made) or the write failed (the reason is in
// the "STORAGE:" log line; `error` names the path).
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace engine
