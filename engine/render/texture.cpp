/*
 * Keeps two versions of a texture's pixels: an editable one with straight alpha in the texture's
 * own format, and a premultiplied one, `sampled_`, for drawing. Pixel writes reach only the first,
 * so Apply or ApplyBlock has to follow before they show; LoadImage does this itself. Each upload
 * raises `version_`, which marks the sampled pixels as changed. A RenderTexture holds a single
 * Image instead, and the active one is kept by the current render service, from where ReadPixels
 * copies into a Texture2D. Row 0 is the bottom row throughout, so image files are flipped on the
 * way in and out.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/pixel_convert.h"
#include "engine/render/render_service.h"

namespace engine {

namespace {

uint8_t ToByte(float v) { return ChannelToByte(v); }
float FromByte(uint8_t b) { return b / 255.0f; }
// The upper limit also keeps byte counts small enough for an int: 16384 x 16384 x 4 is
// 1,073,741,824.
bool ValidSize(int w, int h) { return w > 0 && h > 0 && w <= 16384 && h <= 16384; }

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool) : format_(format) {
  if (!ValidSize(width, height)) {
    LogError("RENDER: texture size " + std::to_string(width) + " x " + std::to_string(height) + " is not valid; using 1 x 1");
    width = height = 1;
  }
  width_ = width;
  height_ = height;
  // Only one store is filled, chosen by the format: `floats_` for RGBAFloat, `bytes_` for the
  // rest. Read, Write and Upload pick the store by `format_` alone, so format and store must
  // change together.
  if (format_ == TextureFormat::RGBAFloat) floats_.assign(static_cast<size_t>(width) * height, Color::Clear());
  else bytes_.assign(static_cast<size_t>(width) * height * Channels(), 0);
  // Gives the texture sampled pixels of the right size even before the first Apply.
  sampled_.Resize(width, height, 0);
  ++version_;
}

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
  // Built on the first call and then shared by all callers, so drawing on it would change it for
  // everyone.
  static const std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>(4, 4);
    t->SetName("white");
    t->SetPixels(std::vector<Color>(16, Color::White()));
    t->Apply();
    return t;
  }();
  return white;
}

int Texture2D::Channels() const {
  switch (format_) {
    case TextureFormat::Alpha8: return 1;
    case TextureFormat::RGB24: return 3;
    // RGBAFloat also lands here, but its pixels are whole Color entries in `floats_`, so this
    // count is no byte size for it.
    default: return 4;
  }
}

Color Texture2D::Read(size_t i) const {
  switch (format_) {
    // Alpha8 stores no colour and reads as white: writing half-transparent red gives back
    // half-transparent white.
    case TextureFormat::Alpha8: return {1, 1, 1, FromByte(bytes_[i])};
    case TextureFormat::RGB24: return {FromByte(bytes_[i * 3]), FromByte(bytes_[i * 3 + 1]), FromByte(bytes_[i * 3 + 2]), 1};
    case TextureFormat::RGBA32:
      return {FromByte(bytes_[i * 4]), FromByte(bytes_[i * 4 + 1]), FromByte(bytes_[i * 4 + 2]), FromByte(bytes_[i * 4 + 3])};
    case TextureFormat::RGBAFloat: return floats_[i];
  }
  return {};
}

void Texture2D::Write(size_t i, Color c) {
  switch (format_) {
    case TextureFormat::Alpha8: bytes_[i] = ToByte(c.a); break;
    case TextureFormat::RGB24:
      bytes_[i * 3] = ToByte(c.r); bytes_[i * 3 + 1] = ToByte(c.g); bytes_[i * 3 + 2] = ToByte(c.b);
      break;
    case TextureFormat::RGBA32:
      bytes_[i * 4] = ToByte(c.r); bytes_[i * 4 + 1] = ToByte(c.g);
      bytes_[i * 4 + 2] = ToByte(c.b); bytes_[i * 4 + 3] = ToByte(c.a);
      break;
    case TextureFormat::RGBAFloat: floats_[i] = c; break;
  }
}

Color Texture2D::GetPixel(int x, int y) const {
  // Reads outside the texture return the nearest edge pixel, which GetPixelBilinear needs at the
  // borders. SetPixel differs: it ignores such positions.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return Read(Index(x, y));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Pixel centres lie at half positions, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, an
  // equal mix of columns 1 and 2.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  // floor is needed below zero: u = 0 gives fx = -0.5 and column -1 with tx = 0.5, and both
  // columns clamp to 0. A plain cast would give column 0 and a negative tx.
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Color::Lerp(a, b, ty);
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Write(Index(x, y), c);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int bw, int bh) const {
  // The block has to fit completely; it is refused rather than clipped, and the caller gets an
  // empty vector.
  if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width_ || y + bh > height_) {
    LogError("RENDER: GetPixels block outside texture \"" + name_ + "\"");
    return {};
  }
  std::vector<Color> out(static_cast<size_t>(bw) * bh);
  for (int j = 0; j < bh; ++j)
    for (int i = 0; i < bw; ++i) out[static_cast<size_t>(j) * bw + i] = Read(Index(x + i, y + j));
  return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int bw, int bh, const std::vector<Color>& colors) {
  if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width_ || y + bh > height_) {
    LogError("RENDER: SetPixels block outside texture \"" + name_ + "\"");
    return;
  }
  // Both checks come before the first write, so a refused call leaves the texture as it was.
  if (colors.size() != static_cast<size_t>(bw) * bh) {
    LogError("RENDER: SetPixels on \"" + name_ + "\" needs " + std::to_string(static_cast<size_t>(bw) * bh) +
             " colours, got " + std::to_string(colors.size()));
    return;
  }
  if (format_ == TextureFormat::RGBA32) {
    // The common case (brush layers upload the whole texture every move).
    for (int j = 0; j < bh; ++j)
      ColorsToRgba32(&colors[static_cast<size_t>(j) * bw], static_cast<size_t>(bw), &bytes_[Index(x, y + j) * 4]);
    return;
  }
  for (int j = 0; j < bh; ++j)
    for (int i = 0; i < bw; ++i) Write(Index(x + i, y + j), colors[static_cast<size_t>(j) * bw + i]);
}

std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> out(static_cast<size_t>(width_) * height_);
  for (size_t i = 0; i < out.size(); ++i) {
    Color c = Read(i);
    // For RGBAFloat this narrows each channel to a byte, so writing the result back with
    // SetPixels32 doesn't restore the exact values.
    out[i] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  }
  return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  if (colors.size() != static_cast<size_t>(width_) * height_) {
    LogError("RENDER: SetPixels32 on \"" + name_ + "\" needs " + std::to_string(static_cast<size_t>(width_) * height_) +
             " colours, got " + std::to_string(colors.size()));
    return;
  }
  for (size_t i = 0; i < colors.size(); ++i) {
    const Color32& c = colors[i];
    Write(i, {FromByte(c.r), FromByte(c.g), FromByte(c.b), FromByte(c.a)});
  }
}

void Texture2D::Apply(bool, bool) {
  // Every sampled pixel is written below, so a copy of the right size is reused as it is.
  if (sampled_.width != width_ || sampled_.height != height_) sampled_.Resize(width_, height_);
  Upload(0, 0, width_, height_);
}

void Texture2D::ApplyBlock(int x, int y, int bw, int bh) {
  // After Reinitialize the sampled copy may still have the old row width, so a single block can't
  // be placed in it and everything is uploaded.
  if (sampled_.width != width_ || sampled_.height != height_) return Apply();
  x = std::max(x, 0);
  y = std::max(y, 0);
  bw = std::min(bw, width_ - x);
  bh = std::min(bh, height_ - y);
  // A block with nothing left inside the texture uploads nothing and leaves `version_` alone.
  if (bw > 0 && bh > 0) Upload(x, y, bw, bh);
}

// Callers must pass a block inside the texture and have `sampled_` at the texture's size, because
// one index serves both the store and the sampled copy.
void Texture2D::Upload(int x, int y, int bw, int bh) {
  for (int row = y; row < y + bh; ++row) {
    const size_t first = Index(x, row), n = static_cast<size_t>(bw);
    uint32_t* dst = sampled_.pixels.data() + first;
    switch (format_) {
      case TextureFormat::Alpha8:
        // White multiplied by its alpha has that alpha in every channel: 128 becomes (128, 128,
        // 128, 128).
        for (size_t i = 0; i < n; ++i) { uint32_t a = bytes_[first + i]; dst[i] = MakePixel(a, a, a, a); }
        break;
      case TextureFormat::RGB24: {
        const uint8_t* p = &bytes_[first * 3];
        for (size_t i = 0; i < n; ++i, p += 3) dst[i] = MakePixel(p[0], p[1], p[2], 255);
        break;
      }
      case TextureFormat::RGBA32: Rgba32ToPremultiplied(&bytes_[first * 4], n, dst); break;
      case TextureFormat::RGBAFloat:
        for (size_t i = 0; i < n; ++i) dst[i] = PackPremultiplied(floats_[first + i]);
        break;
    }
  }
  // Raised once per upload and not per row, after all rows are in place.
  ++version_;
}

// Copies bytes already laid out in the texture's own format, with the first row given going to row
// y. Apply or ApplyBlock must follow.
void Texture2D::SetRawBlock(int x, int y, int bw, int bh, const uint8_t* rows, int pitch) {
  if (format_ == TextureFormat::RGBAFloat || x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width_ ||
      y + bh > height_ || !rows) {
    LogError("RENDER: SetRawBlock outside texture \"" + name_ + "\" or on a float texture");
    return;
  }
  // Only these bytes are taken from each row, and `pitch` is the step to the next: 3 RGB24 pixels
  // with a pitch of 12 copy 9 bytes and skip 3. The signed offset below also allows a negative
  // pitch, with `rows` at the row that is last in memory.
  const size_t rowBytes = static_cast<size_t>(bw) * Channels();
  for (int j = 0; j < bh; ++j)
    std::memcpy(&bytes_[Index(x, y + j) * Channels()], rows + static_cast<ptrdiff_t>(j) * pitch, rowBytes);
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, format_); }

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool) {
  // Checked before anything changes, so a refused size keeps the old pixels, size and format.
  if (!ValidSize(width, height)) {
    LogError("RENDER: cannot resize texture \"" + name_ + "\" to " + std::to_string(width) + " x " + std::to_string(height));
    return false;
  }
  format_ = format;
  width_ = width;
  height_ = height;
  // The old pixels are dropped, not scaled. Both stores are emptied because the format may have
  // moved from one to the other.
  bytes_.clear();
  floats_.clear();
  if (format_ == TextureFormat::RGBAFloat) floats_.assign(static_cast<size_t>(width) * height, Color::Clear());
  else bytes_.assign(static_cast<size_t>(width) * height * Channels(), 0);
  // `sampled_` and `version_` are untouched here, so the old picture goes on being sampled until
  // Apply.
  return true;
}

void Texture2D::CopyFromStraightRgba(const uint8_t* rgba, int width, int height, bool rowsTopFirst) {
  // An equal size keeps the present store, since every pixel is overwritten below.
  if (width != width_ || height != height_) Reinitialize(width, height);
  for (int y = 0; y < height; ++y) {
    // With top-first rows and height 4, y = 0 takes source row 3; otherwise it takes row 0.
    const uint8_t* row = rgba + static_cast<size_t>(rowsTopFirst ? height - 1 - y : y) * width * 4;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = row + x * 4;
      size_t i = Index(x, y);
      if (format_ == TextureFormat::RGBA32) std::copy(p, p + 4, &bytes_[i * 4]);
      else Write(i, {FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), FromByte(p[3])});
    }
  }
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) { return LoadImage(bytes.data(), bytes.size()); }

bool Texture2D::LoadImage(const uint8_t* data, size_t size) {
  DecodedImage img;
  std::string error;
  // Decoding goes into a separate image, so a failure leaves the texture unchanged.
  if (!DecodeImage(data, size, img, error)) {
    LogWarning("RENDER: LoadImage on \"" + name_ + "\": " + error);
    return false;
  }
  // RGBA32 and RGBAFloat textures keep their format. Alpha8 and RGB24 ones follow the file: RGB24
  // when it has three channels, RGBA32 otherwise.
  if (format_ != TextureFormat::RGBA32 && format_ != TextureFormat::RGBAFloat) format_ = img.channelsInFile == 3 ? TextureFormat::RGB24 : TextureFormat::RGBA32;
  Reinitialize(img.width, img.height, format_);
  CopyFromStraightRgba(img.rgba.data(), img.width, img.height, true);
  Apply();
  return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG(int level) const {
  // Only RGB24 is written without alpha; Alpha8 and RGBAFloat become four channels, so Alpha8 is
  // saved as white with its alpha.
  const bool rgb = format_ == TextureFormat::RGB24;
  const int bpp = rgb ? 3 : 4;
  std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * bpp);
  for (int y = 0; y < height_; ++y) {
    // PNG wants the top row first, so row 0 goes to the end of the buffer.
    uint8_t* dst = rows.data() + static_cast<size_t>(height_ - 1 - y) * width_ * bpp;
    // These two formats already have the byte layout of the output, so whole rows are copied. The
    // others are converted pixel by pixel and always use 4 bytes, matching `bpp`.
    if (format_ == TextureFormat::RGB24 || format_ == TextureFormat::RGBA32) {
      std::copy_n(&bytes_[Index(0, y) * bpp], static_cast<size_t>(width_) * bpp, dst);
      continue;
    }
    for (int x = 0; x < width_; ++x) {
      Color c = Read(Index(x, y));
      dst[x * 4] = ToByte(c.r); dst[x * 4 + 1] = ToByte(c.g); dst[x * 4 + 2] = ToByte(c.b); dst[x * 4 + 3] = ToByte(c.a);
    }
  }
  return EncodePngRows(rows.data(), width_, height_, bpp, static_cast<size_t>(width_) * bpp, level);
}

void Texture2D::ReadPixels(Rect source, int destX, int destY, bool) {
  RenderService* rs = CurrentRenderService();
  std::shared_ptr<RenderTexture> rt = RenderTexture::active();
  // An active render texture takes precedence over the last frame. `rt` holds a reference for the
  // whole copy, so `src` stays valid.
  const Image* src = rt ? &rt->image() : (rs ? &rs->frame() : nullptr);
  if (!src || src->empty()) {
    LogWarning("RENDER: ReadPixels has nothing to read (no frame drawn yet)");
    return;
  }
  const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  // The part inside both the source and this texture.
  const int j0 = std::max({0, -sy, -destY}), j1 = std::min({h, src->height - sy, height_ - destY});
  // i counts from the source rect's left edge. With sx 0, w 10, destX -3, a texture 4 wide and a
  // source at least 7 wide, i runs from 3 to 6 and fills columns 0 to 3. When nothing overlaps, i1
  // is not above i0 and the loops don't run.
  const int i0 = std::max({0, -sx, -destX}), i1 = std::min({w, src->width - sx, width_ - destX});
  for (int j = j0; j < j1; ++j) {
    const uint32_t* in = src->Row(sy + j) + sx;
    const size_t row = Index(0, destY + j);
    switch (format_) {
      case TextureFormat::RGB24: {
        // No alpha to keep: the pixel as it shows over black.
        uint8_t* out = &bytes_[row * 3];
        for (int i = i0; i < i1; ++i) {
          const uint32_t p = in[i];
          uint8_t* o = out + static_cast<size_t>(destX + i) * 3;
          o[0] = static_cast<uint8_t>(PixelR(p));
          o[1] = static_cast<uint8_t>(PixelG(p));
          o[2] = static_cast<uint8_t>(PixelB(p));
        }
        break;
      }
      case TextureFormat::RGBA32: {
        uint8_t* out = &bytes_[row * 4];
        for (int i = i0; i < i1; ++i) {
          // Source pixels are premultiplied and the store is straight, so the colour is divided
          // out here; Upload multiplies it in again.
          const Color32 c = UnpackStraight(in[i]);
          uint8_t* o = out + static_cast<size_t>(destX + i) * 4;
          o[0] = c.r; o[1] = c.g; o[2] = c.b; o[3] = c.a;
        }
        break;
      }
      default:
        for (int i = i0; i < i1; ++i) {
          const Color32 c = UnpackStraight(in[i]);
          Write(row + destX + i, {FromByte(c.r), FromByte(c.g), FromByte(c.b), FromByte(c.a)});
        }
        break;
    }
  }
}

RenderTexture::RenderTexture(int width, int height, int depth) : depth_(depth) { SetSize(width, height); }

void RenderTexture::SetSize(int width, int height) {
  if (!ValidSize(width, height)) {
    LogError("RENDER: render texture size " + std::to_string(width) + " x " + std::to_string(height) + " is not valid; using 1 x 1");
    width = height = 1;
  }
  width_ = width;
  height_ = height;
  // Resizing starts a new picture, so what was drawn before is not kept, even at the same size.
  image_.Resize(width, height, 0);
  ++version_;
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
  RenderService* rs = CurrentRenderService();
  // Without a current render service there is no active texture, and SetActive then does nothing.
  return rs ? rs->activeRenderTexture() : nullptr;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> rt) {
  if (RenderService* rs = CurrentRenderService()) rs->SetActiveRenderTexture(std::move(rt));
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth) {
  // Each call makes a new texture; nothing is pooled, and it is freed when its last owner lets go.
  return std::make_shared<RenderTexture>(width, height, depth);
}

namespace Graphics {

// Copies through Color, so the two formats may differ. Only the stored pixels of `dst` change, so
// it needs Apply afterwards.
void CopyTexture(const Texture2D& src, int srcX, int srcY, int width, int height, Texture2D& dst, int dstX, int dstY) {
  for (int j = 0; j < height; ++j) {
    int sy = srcY + j, dy = dstY + j;
    if (sy < 0 || sy >= src.height() || dy < 0 || dy >= dst.height()) continue;
    for (int i = 0; i < width; ++i) {
      int sx = srcX + i, dx = dstX + i;
      // Pixels outside either texture are skipped one by one. Without the source test GetPixel
      // would clamp and smear the edge: srcX = -1 leaves the first destination column as it was.
      if (sx < 0 || sx >= src.width() || dx < 0 || dx >= dst.width()) continue;
      dst.SetPixel(dx, dy, src.GetPixel(sx, sy));
    }
  }
}

void CopyTexture(const Texture2D& src, Texture2D& dst) { CopyTexture(src, 0, 0, src.width(), src.height(), dst, 0, 0); }

}  // namespace Graphics

}  // namespace engine
