/*
 * Turns PNG and JPEG bytes into RGBA8 rows and turns images into PNG bytes. Decoding picks a
 * format by the leading bytes, reads the header, refuses excessive sizes and then fills the
 * output; failures return false with a message in `error`. Decoded rows stay top first, as in the
 * files. Encoding goes from EncodePng, which flips the rows and restores straight alpha, to
 * EncodePngRows, which filters, compresses and wraps them in chunks; its failures show as an empty
 * vector. Writing to disk is a separate step.
 */
#include "engine/render/image_codec.h"

#include <libdeflate.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <csetjmp>

#include <jpeglib.h>
#include <png.h>

#include "engine/storage/files.h"

namespace engine {

namespace {

// An empty result means the size is accepted. The 64-bit parameters hold a 32-bit header size
// without turning negative and keep the product from overflowing.
std::string SizeRefusal(int64_t w, int64_t h) {
  if (w <= 0 || h <= 0 || w > kMaxDecodeSide || h > kMaxDecodeSide || w * h > kMaxDecodePixels)
    return "image of " + std::to_string(w) + " x " + std::to_string(h) + " is larger than allowed";
  return {};
}

bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // The header first, so a huge image is refused before anything is allocated.
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error = std::string("cannot decode PNG (") + image.message + ")";
    png_image_free(&image);
    return false;
  }
  if (std::string why = SizeRefusal(image.width, image.height); !why.empty()) {
    error = why;
    png_image_free(&image);
    return false;
  }
  // Read these flags before `format` is overwritten below: until then it describes the file,
  // afterwards the layout requested from libpng.
  const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  const bool colour = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
  out.channelsInFile = colour ? (alpha ? 4 : 3) : (alpha ? 2 : 1);
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on `format`, so the request for RGBA has to come first.
  out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  // A stride of 0 means tightly packed rows. On success libpng releases its own state, so the
  // normal path has no png_image_free.
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    error = std::string("cannot decode PNG (") + image.message + ")";
    png_image_free(&image);
    out.rgba.clear();
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return true;
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps
// back into DecodeJpeg. Nothing with a destructor is made between the two.
struct JpegErrors {
  // Must stay the first member: the callbacks cast libjpeg's pointer to the manager back to the
  // whole JpegErrors.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  // Kept here because the text has to outlive the jump out of the callback.
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnJpegMessage(j_common_ptr, int) {}  // warnings about recoverable damage stay quiet

// A progressive file can ask for any number of scans, each a pass over the whole
// image; no real picture needs more than a few dozen.
constexpr int kMaxJpegScans = 256;
void OnJpegProgress(j_common_ptr info) {
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  // Scan 256 is still decoded and scan 257 ends the decode through the same jump as an error.
  if (d->input_scan_number > kMaxJpegScans) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxJpegScans);
    std::longjmp(errors->jump, 1);
  }
}

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  jpeg_progress_mgr progress{};
  progress.progress_monitor = OnJpegProgress;
  // jpeg_std_error fills in every handler, so the replacements must be assigned after it.
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.emit_message = OnJpegMessage;
  // setjmp returns 0 when first called and 1 when a callback jumps back. It precedes
  // jpeg_create_decompress because that call can already fail; the zeroed `info` makes destroying
  // it valid even then.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    error = std::string("cannot decode JPEG (") + errors.message + ")";
    out.rgba.clear();
    return false;
  }
  jpeg_create_decompress(&info);
  // jpeg_create_decompress clears the struct apart from a few fields such as `err`, so a monitor
  // set earlier would be lost.
  info.progress = &progress;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // Checked before jpeg_start_decompress, which allocates working memory by image size.
  if (std::string why = SizeRefusal(info.image_width, info.image_height); !why.empty()) {
    jpeg_destroy_decompress(&info);
    error = why;
    return false;
  }
  out.channelsInFile = info.num_components == 1 ? 1 : 3;
  // A libjpeg-turbo format that writes opaque alpha. It goes between reading the header, which
  // sets a default, and starting the decompression, which uses it.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const size_t stride = static_cast<size_t>(info.output_width) * 4;
  out.rgba.assign(stride * info.output_height, 0);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the next
    // row.
    JSAMPROW row = out.rgba.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  if (!data || size == 0) { error = "empty data"; return false; }
  if (size > static_cast<size_t>(INT32_MAX)) { error = "file too large"; return false; }
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The length tests come first so that short data is not read past its end.
  if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return DecodePng(data, size, out, error);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return DecodeJpeg(data, size, out, error);
  error = "not a PNG or JPEG image";
  return false;
}

bool DecodeImageFile(const std::string& path, DecodedImage& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) { error = "cannot open " + path; return false; }
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return DecodeImage(bytes.data(), bytes.size(), out, error);
}

namespace {

// Most significant byte first: 13 is written as 0, 0, 0, 13.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t n) {
  Put32(out, static_cast<uint32_t>(n));
  // Taken after the length is written, because the checksum covers the four type bytes and the
  // data but not the length.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (n) out.insert(out.end(), data, data + n);
  Put32(out, static_cast<uint32_t>(libdeflate_crc32(0, &out[start], n + 4)));
}

}  // namespace

// `stride` is the distance between source rows and may exceed width * bpp when rows are padded.
// Rows are expected top first.
std::vector<uint8_t> EncodePngRows(const uint8_t* rows, int width, int height, int bpp, size_t stride, int level) {
  std::vector<uint8_t> out;
  if (!rows || width <= 0 || height <= 0 || (bpp != 3 && bpp != 4)) return out;
  // Every row with the Sub filter: cheap, and close to the best ratio for photos and flat art.
  const size_t rowBytes = static_cast<size_t>(width) * bpp;
  // Each row gets one extra byte in front for its filter type.
  std::vector<uint8_t> filtered(static_cast<size_t>(height) * (rowBytes + 1));
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = rows + stride * y;
    uint8_t* dst = &filtered[static_cast<size_t>(y) * (rowBytes + 1)];
    dst[0] = 1;
    // The first pixel has no left neighbour and is stored as it is. Later bytes hold the
    // difference from the same channel one pixel back, wrapping modulo 256: 10 after 250 is stored
    // as 16, and 250 + 16 wraps back to 10.
    std::memcpy(dst + 1, src, static_cast<size_t>(bpp));
    for (size_t i = bpp; i < rowBytes; ++i) dst[1 + i] = static_cast<uint8_t>(src[i] - src[i - bpp]);
  }
  libdeflate_compressor* comp = libdeflate_alloc_compressor(level < 0 ? 0 : (level > 12 ? 12 : level));
  if (!comp) return out;
  std::vector<uint8_t> z(libdeflate_zlib_compress_bound(comp, filtered.size()));
  // Shrinks the buffer to the size actually written; libdeflate returns 0 on failure, which the
  // empty check below catches.
  z.resize(libdeflate_zlib_compress(comp, filtered.data(), filtered.size(), z.data(), z.size()));
  libdeflate_free_compressor(comp);
  if (z.empty()) return out;
  const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.assign(sig, sig + 8);
  // The last three bytes stay 0: standard compression, standard filtering and no interlacing.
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
        // PNG stores straight alpha, so translucent pixels are divided back; fully transparent
        // ones become all zero.
        Color32 c = UnpackStraight(p);
        dst[0] = c.r; dst[1] = c.g; dst[2] = c.b; dst[3] = c.a;
      }
    }
  }
  return EncodePngRows(rows.data(), image.width, image.height, bpp, static_cast<size_t>(image.width) * bpp, level);
}

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  // A missing folder is the caller's mistake here (a screenshot path): not made.
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has an empty parent and means the current folder, so it skips the check.
  if (!parent.empty() && !files::IsFolder(parent.string())) {
    error = "cannot write " + path + ": no folder " + parent.string();
    return false;
  }
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (files::WriteAtomic(path, view)) return true;
  error = "cannot write " + path + " (see the STORAGE: line)";
  return false;
}

}  // namespace engine
