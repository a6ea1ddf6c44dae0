// Textures: CPU-side pixels that sprites, meshes and the UI draw from.
//
// Texture2D keeps its pixels readable and writable at all times, bottom-left
// origin (pixel (0, 0) is the bottom-left one; row-major arrays start there).
// SetPixel/SetPixels change the CPU copy only; Apply() uploads it to the sampled
// copy the rasterizer reads, as on a GPU: a frame drawn before Apply shows the old
// pixels. A new texture is transparent black (0, 0, 0, 0), already applied.
// Formats: Alpha8 (reads as (1, 1, 1, a); glyph atlases use it, tinted by the draw
// colour), RGB24 (alpha reads 1), RGBA32, RGBAFloat (full float precision on the
// CPU side; the sampled copy is 8-bit like the others).
//
// RenderTexture: a target a camera draws into (Camera::targetTexture); it is
// sampled like any texture. RenderTexture::active() is the source of
// Texture2D::ReadPixels; none active means the screen frame.
//
// Owned by std::shared_ptr (assets, renderers and game code share them). Main
// thread only; the rasterizer reads sampled copies during the Render phase.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

enum class TextureFormat { Alpha8, RGB24, RGBA32, RGBAFloat };
enum class FilterMode { Point, Bilinear, Trilinear };  // Trilinear draws as Bilinear
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture : public Asset {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode f) { filter_ = f; }
  TextureWrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(TextureWrapMode w) { wrap_ = w; }
  Vector2 texelSize() const { return {width_ > 0 ? 1.0f / width_ : 0.0f, height_ > 0 ? 1.0f / height_ : 0.0f}; }

  // What the rasterizer samples: premultiplied RGBA8, bottom row first.
  virtual const Image& sampled() const = 0;
  // Grows each time the sampled pixels change (Apply, a camera render).
  uint64_t version() const { return version_; }

 protected:
  int width_ = 0;
  int height_ = 0;
  FilterMode filter_ = FilterMode::Bilinear;
  TextureWrapMode wrap_ = TextureWrapMode::Clamp;
  uint64_t version_ = 0;
};

class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
  // A white 4 x 4 texture shared by everything that draws a plain colour.
  static std::shared_ptr<Texture2D> whiteTexture();

  TextureFormat format() const { return format_; }
  bool isReadable() const { return true; }
  int mipmapCount() const { return 1; }

  // Pixel (x, y) from the bottom-left; outside the texture reads the nearest edge pixel.
  Color GetPixel(int x, int y) const;
  // u, v in 0..1 of the whole texture, bilinear, edges clamped.
  Color GetPixelBilinear(float u, float v) const;
  // Outside the texture: ignored.
  void SetPixel(int x, int y, Color c);
  std::vector<Color> GetPixels() const;
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  // Needs width * height colours (fewer or more: logged, nothing written).
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(const std::vector<Color32>& colors);

  // Uploads the CPU pixels to the sampled copy.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // Uploads one block only (clipped to the texture); the rest keeps its sampled pixels.
  void ApplyBlock(int x, int y, int blockWidth, int blockHeight);
  // Copies raw bytes in the texture's own 8-bit layout into a block of the CPU
  // pixels, rows `pitch` bytes apart, bottom row first. Outside the texture or on
  // a float texture: logged, nothing written.
  void SetRawBlock(int x, int y, int blockWidth, int blockHeight, const uint8_t* rows, int pitch);
  // New size (and format), pixels cleared to transparent black; false on a bad size.
  bool Reinitialize(int width, int height);
  bool Reinitialize(int width, int height, TextureFormat format, bool mipChain = false);
  bool Resize(int width, int height) { return Reinitialize(width, height); }

  // Replaces size and pixels with a decoded PNG or JPEG, then applies. False (and
  // the texture unchanged) when the bytes do not decode.
  bool LoadImage(const std::vector<uint8_t>& bytes);
  bool LoadImage(const uint8_t* data, size_t size);
  // PNG of the CPU pixels: RGB for RGB24, RGBA otherwise.
  std::vector<uint8_t> EncodeToPNG(int level = 1) const;

  // Copies a rectangle of the active render target (RenderTexture::active(), or the
  // screen frame when none) to (destX, destY) of this texture's CPU pixels. Parts
  // outside either side are skipped. Call Apply to show them.
  void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);

  // Raw CPU pixels: bytes for the 8-bit formats, bottom row first.
  const std::vector<uint8_t>& rawBytes() const { return bytes_; }
  const Image& sampled() const override { return sampled_; }

  // Straight-alpha RGBA8 of the whole texture, bottom row first (copies).
  void CopyFromStraightRgba(const uint8_t* rgba, int width, int height, bool rowsTopFirst);

 private:
  int Channels() const;
  void Upload(int x, int y, int blockWidth, int blockHeight);
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  Color Read(size_t i) const;
  void Write(size_t i, Color c);
  TextureFormat format_;
  std::vector<uint8_t> bytes_;    // 8-bit formats
  std::vector<Color> floats_;     // RGBAFloat
  Image sampled_;
};

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depth = 0);
  int depth() const { return depth_; }
  bool Create() { return true; }
  bool IsCreated() const { return true; }
  void Release() {}
  // Changes the size; the pixels are cleared.
  void SetSize(int width, int height);

  // Pixels cameras draw into (premultiplied).
  Image& image() { return image_; }
  const Image& sampled() const override { return image_; }
  void MarkChanged() { ++version_; }

  // The current read-back source of the current engine (null: the screen frame).
  static std::shared_ptr<RenderTexture> active();
  static void SetActive(std::shared_ptr<RenderTexture> rt);
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>&) {}

 private:
  int depth_ = 0;
  Image image_;
};

namespace Graphics {
// Copies a rectangle of `src`'s pixels to (dstX, dstY) of `dst` (the CPU pixels of a
// Texture2D; applied copies stay as they are until Apply). Parts outside are skipped.
void CopyTexture(const Texture2D& src, int srcX, int srcY, int width, int height, Texture2D& dst, int dstX, int dstY);
void CopyTexture(const Texture2D& src, Texture2D& dst);
// Draws `src` stretched over the whole of `dst` (bilinear).
void Blit(const Texture& src, RenderTexture& dst);
// Draws `texture` upright, stretched over `screenRect` of the active render texture
// and blended over what is there. The rect is in that target's pixels under a pixel
// projection: origin at the top-left, y down. With no active render texture
// nothing is drawn (logged once).
void DrawTexture(Rect screenRect, const Texture& texture);
}  // namespace Graphics

}  // namespace engine
