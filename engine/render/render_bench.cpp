// Benchmarks of the rasterizer beside its peers, in one run:
//   300 sprites of 128 x 128 into a 1280 x 720 frame, unscaled, scaled and rotated,
//   through our rasterizer and through pixman directly, each on one thread and on
//   all cores (the same persistent pool of threads sharing 16-row chunks), and
//   through SDL2's software renderer on one thread; each case first draws one
//   frame and checks it against ours, failing when it differs beyond its stated
//   tolerance (none for unscaled sprites);
//   a realistic frame (80 draws, about 6x overdraw); memcpy of one frame (the
//   floor); PNG encoding of a 936 x 600 photo-like image with libpng at levels 1
//   to 6 beside ours (libdeflate).
// Run: build-*/engine/render/engine_render_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <png.h>
#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/band_pool.h"
#include "engine/render/draw_list.h"
#include "engine/render/image_codec.h"
#include "engine/render/install.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_service.h"
#include "engine/render/texture.h"

namespace {

using namespace engine;

constexpr int kW = 1280, kH = 720, kSprites = 300, kTex = 128;
constexpr uint32_t kBackground = 0xFF202020u;
enum Mode { kUnscaled = 0, kScaled = 1, kRotated = 2 };
const char* kModeNames[] = {"unscaled", "scaled", "rotated"};

int Cores() { return static_cast<int>(std::max(1u, std::min(16u, std::thread::hardware_concurrency()))); }

// A 128 x 128 sprite: an opaque disc with a soft edge and transparent corners.
std::shared_ptr<Texture2D> SpriteTexture() {
  auto t = std::make_shared<Texture2D>(kTex, kTex);
  for (int y = 0; y < kTex; ++y)
    for (int x = 0; x < kTex; ++x) {
      float dx = x + 0.5f - kTex / 2.0f, dy = y + 0.5f - kTex / 2.0f, r = std::sqrt(dx * dx + dy * dy);
      float a = Mathf::Clamp01((kTex / 2.0f - r) / 3.0f);
      t->SetPixel(x, y, {x / float(kTex), y / float(kTex), 0.5f, a});
    }
  t->Apply();
  return t;
}

struct Placement { float x, y, scale, angle; };

std::vector<Placement> Placements(Mode mode) {
  std::vector<Placement> p;
  uint32_t s = 12345;
  auto rnd = [&] { s = s * 1664525u + 1013904223u; return (s >> 8) / 16777216.0f; };
  for (int i = 0; i < kSprites; ++i) {
    float scale = mode == kScaled ? 1.37f : 1.0f;
    float x = std::floor(rnd() * (kW - kTex * scale)), y = std::floor(rnd() * (kH - kTex * scale));
    p.push_back({x, y, scale, mode == kRotated ? rnd() * 360.0f : 0.0f});
  }
  return p;
}

// Texels -> pixels: scale and rotate about the sprite's centre, placed at (x, y).
Homography PlaceMap(const Placement& p) {
  float c = std::cos(p.angle * Mathf::Deg2Rad) * p.scale, s = std::sin(p.angle * Mathf::Deg2Rad) * p.scale;
  float h = kTex / 2.0f, cx = p.x + h * p.scale, cy = p.y + h * p.scale;
  return Homography::Affine(c, -s, cx - c * h + s * h, s, c, cy - s * h - c * h);
}

// The pixel box a sprite covers: the floor and ceiling of its corners, inside the frame.
struct Box { int x0, y0, x1, y1; };

Box ExactBox(const Placement& p) {
  Homography h = PlaceMap(p);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vector2 c : {Vector2{0, 0}, Vector2{kTex, 0}, Vector2{0, kTex}, Vector2{kTex, kTex}}) {
    Vector2 q = h.Apply(c);
    x0 = std::min(x0, q.x); y0 = std::min(y0, q.y); x1 = std::max(x1, q.x); y1 = std::max(y1, q.y);
  }
  return {std::max(0, static_cast<int>(std::floor(x0))), std::max(0, static_cast<int>(std::floor(y0))),
          std::min(kW, static_cast<int>(std::ceil(x1))), std::min(kH, static_cast<int>(std::ceil(y1)))};
}

// Pixman's frames are shared out in the rasterizer's own way: the same pool and
// 16-row bands.
constexpr int kBandRows = 16;
constexpr int kBands = (kH + kBandRows - 1) / kBandRows;

std::string Label(Mode mode, int threads) {
  return std::string(kModeNames[mode]) + (threads > 1 ? " all cores" : " 1 thread");
}

// --- ours ------------------------------------------------------------------------

struct OursPeer {
  std::shared_ptr<Texture2D> tex = SpriteTexture();
  DrawList list;
  Rasterizer r;
  OursPeer(Mode mode, int threads) : r({.threads = threads}) {
    list.Reset(kW, kH);
    for (const Placement& p : Placements(mode)) list.AddQuad(tex, {0, 0, kTex, kTex}, PlaceMap(p));
  }
  void Draw(Image& frame) { r.Draw(list, frame); }
};

// One frame of ours on one thread over the benchmark's background: what every peer is checked against.
Image Reference(Mode mode) {
  Image frame(kW, kH, kBackground);
  OursPeer(mode, 1).Draw(frame);
  return frame;
}

// --- pixman ----------------------------------------------------------------------

// Labelled a8r8g8b8 on both sides (pixman's native order): the bytes are ours
// (a8b8g8r8), but "over" treats the three colour channels alike, so the output is
// byte for byte the same and pixman takes its fastest paths.
struct PixmanPeer {
  Mode mode;
  std::vector<uint32_t> texPixels;  // premultiplied, as pixman wants
  std::vector<Placement> places;
  std::vector<Box> boxes;
  std::vector<pixman_transform_t> transforms;
  std::vector<pixman_image_t*> srcs, dsts;  // one of each per thread: a transform is image state

  PixmanPeer(Mode m, int threads, Image& frame) : mode(m), places(Placements(m)) {
    texPixels = SpriteTexture()->sampled().pixels;
    for (const Placement& p : places) {
      boxes.push_back(ExactBox(p));
      Homography inv;
      PlaceMap(p).Inverse(inv);
      pixman_transform_t t;
      pixman_transform_init_identity(&t);
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) t.matrix[r][c] = pixman_double_to_fixed(inv.m[r * 3 + c]);
      transforms.push_back(t);
    }
    for (int i = 0; i < threads; ++i) {
      pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kTex, kTex, texPixels.data(), kTex * 4);
      pixman_image_set_filter(s, mode == kUnscaled ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
      srcs.push_back(s);
      dsts.push_back(pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, frame.Row(0), kW * 4));
    }
  }
  ~PixmanPeer() {
    for (auto* i : srcs) pixman_image_unref(i);
    for (auto* i : dsts) pixman_image_unref(i);
  }
  // Rows [y0, y1) of every sprite, each composited over exactly its box.
  void Rows(int thread, int y0, int y1) {
    pixman_image_t *s = srcs[thread], *d = dsts[thread];
    for (size_t i = 0; i < places.size(); ++i) {
      const Box& b = boxes[i];
      const int top = std::max(b.y0, y0), bot = std::min(b.y1, y1);
      if (top >= bot) continue;
      if (mode == kUnscaled) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, top - b.y0, 0, 0, b.x0, top, b.x1 - b.x0, bot - top);
        continue;
      }
      // The transform maps frame pixels back to texels.
      pixman_image_set_transform(s, &transforms[i]);
      pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, b.x0, top, 0, 0, b.x0, top, b.x1 - b.x0, bot - top);
    }
  }
};

// --- SDL2's software renderer (one thread: it has no way to share a frame out) ----

struct SdlPeer {
  std::vector<Placement> places;
  SDL_Surface* surf = nullptr;
  SDL_Renderer* ren = nullptr;
  SDL_Texture* tex = nullptr;
  std::vector<uint32_t> straight;

  SdlPeer(Mode mode, Image& frame) : places(Placements(mode)), straight(kTex * kTex) {
    auto t = SpriteTexture();
    for (int i = 0; i < kTex * kTex; ++i) {
      Color32 c = UnpackStraight(t->sampled().pixels[i]);
      straight[i] = MakePixel(c.r, c.g, c.b, c.a);
    }
    surf = SDL_CreateRGBSurfaceWithFormatFrom(frame.Row(0), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ABGR8888);
    ren = SDL_CreateSoftwareRenderer(surf);
    SDL_Surface* ts = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), kTex, kTex, 32, kTex * 4, SDL_PIXELFORMAT_ABGR8888);
    tex = SDL_CreateTextureFromSurface(ren, ts);
    SDL_FreeSurface(ts);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, mode == kUnscaled ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  ~SdlPeer() {
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(ren);
    SDL_FreeSurface(surf);
  }
  void Draw() {
    for (const Placement& p : places) {
      SDL_FRect d{p.x, p.y, kTex * p.scale, kTex * p.scale};
      SDL_RenderCopyExF(ren, tex, nullptr, &d, p.angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(ren);
  }
};

// --- result checks ------------------------------------------------------------------

// How far a peer's frame may be from ours. Unscaled sprites must match byte for
// byte. Bilinear ones differ in the weights' precision (pixman keeps 7 bits) and
// at the sprite's edge, where pixman samples transparent texels outside the
// source and we clamp to its border: `inner` bounds every channel almost
// everywhere, and `edge` the few pixels (at most `edgeShare` of those drawn)
// along the outline.
struct Tolerance {
  int inner = 0;
  int edge = 0;
  double edgeShare = 0.0;
};

// Empty when `theirs` is within `tol` of `ours`, else what differs.
std::string Compare(const Image& ours, const Image& theirs, Tolerance tol) {
  long drawn = 0, over = 0;
  int worst = 0;
  for (size_t i = 0; i < ours.pixels.size(); ++i) {
    const uint32_t a = ours.pixels[i], b = theirs.pixels[i];
    if (a != kBackground || b != kBackground) ++drawn;
    int d = 0;
    for (int sh = 0; sh < 32; sh += 8) d = std::max(d, std::abs(static_cast<int>((a >> sh) & 255) - static_cast<int>((b >> sh) & 255)));
    worst = std::max(worst, d);
    if (d > tol.inner) ++over;
  }
  if (worst <= tol.inner || (worst <= tol.edge && over <= tol.edgeShare * drawn)) return {};
  return "differs from ours: " + std::to_string(over) + " of " + std::to_string(drawn) +
         " drawn pixels beyond " + std::to_string(tol.inner) + ", at most " + std::to_string(worst);
}

Tolerance PixmanTolerance(Mode mode) { return mode == kUnscaled ? Tolerance{} : Tolerance{2, 48, 0.03}; }
// SDL takes straight alpha (our premultiplied texels divided back, which loses
// precision where alpha is low) and blends with its own rounding, so even unscaled
// it is one off in places and a few more along the soft edge; scaled, its own
// bilinear taps and edge handling add to that.
Tolerance SdlTolerance(Mode mode) { return mode == kUnscaled ? Tolerance{1, 8, 0.15} : Tolerance{3, 64, 0.10}; }

bool Check(benchmark::State& state, const Image& ours, const Image& theirs, Tolerance tol) {
  std::string diff = Compare(ours, theirs, tol);
  if (diff.empty()) return true;
  state.SkipWithError(diff.c_str());
  return false;
}

// --- the timed cases ----------------------------------------------------------------

void BM_Ours(benchmark::State& state) {
  const Mode mode = static_cast<Mode>(state.range(0));
  const int threads = state.range(1) ? Cores() : 1;
  OursPeer ours(mode, threads);
  Image frame(kW, kH, kBackground);
  ours.Draw(frame);
  if (!Check(state, Reference(mode), frame, {})) return;
  for (auto _ : state) {
    ours.Draw(frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.SetLabel(Label(mode, threads));
}

void BM_Pixman(benchmark::State& state) {
  const Mode mode = static_cast<Mode>(state.range(0));
  const int threads = state.range(1) ? Cores() : 1;
  Image frame(kW, kH, kBackground);
  PixmanPeer peer(mode, threads, frame);
  BandPool pool(threads);
  const BandPool::BandFn rows = [&](int t, int band) { peer.Rows(t, band * kBandRows, std::min(kH, (band + 1) * kBandRows)); };
  pool.Run(threads, kBands, rows);
  if (!Check(state, Reference(mode), frame, PixmanTolerance(mode))) return;
  for (auto _ : state) {
    pool.Run(threads, kBands, rows);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.SetLabel(Label(mode, threads));
}

void BM_Sdl(benchmark::State& state) {
  const Mode mode = static_cast<Mode>(state.range(0));
  Image frame(kW, kH, kBackground);
  SdlPeer peer(mode, frame);
  peer.Draw();
  if (!Check(state, Reference(mode), frame, SdlTolerance(mode))) return;
  for (auto _ : state) {
    peer.Draw();
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.SetLabel(Label(mode, 1));
}

// --- a realistic frame ------------------------------------------------------------

// A frame like the game's: a background, 55 sprites drawn at their own size (the
// game's art is made for 100 pixels per unit at 720p), 16 scaled and 8 rotated
// ones, a third of them tinted translucent: 80 draws, about 6 layers deep.
std::shared_ptr<Texture2D> DiscTexture(int n) {
  auto t = std::make_shared<Texture2D>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
      float a = Mathf::Clamp01((n / 2.0f - std::sqrt(dx * dx + dy * dy)) / 3.0f);
      t->SetPixel(x, y, {0.9f, x / float(n), y / float(n), a});
    }
  t->Apply();
  return t;
}

void BM_RealisticFrame(benchmark::State& state) {
  int threads = state.range(0) ? Cores() : 1;
  auto bg = std::make_shared<Texture2D>(kW, kH, TextureFormat::RGB24);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) bg->SetPixel(x, y, {x / float(kW), y / float(kH), 0.6f, 1});
  bg->Apply();
  auto big = DiscTexture(256), small = SpriteTexture();
  DrawList list;
  list.Reset(kW, kH);
  list.AddQuad(bg, {0, 0, kW, kH}, Homography::Identity());
  uint32_t s = 777;
  auto rnd = [&] { s = s * 1664525u + 1013904223u; return (s >> 8) / 16777216.0f; };
  double area = kW * kH;
  for (int i = 0; i < 79; ++i) {
    Color tint = i % 3 == 0 ? Color{1, 0.9f, 0.8f, 0.85f} : Color::White();
    if (i < 55) {
      list.AddQuad(big, {0, 0, 256, 256}, Homography::Translate(std::floor(rnd() * (kW - 256)), std::floor(rnd() * (kH - 256))), tint);
      area += 256.0 * 256.0;
      continue;
    }
    bool rotated = i >= 71;
    Placement p{std::floor(rnd() * (kW - 300)), std::floor(rnd() * (kH - 300)), rotated ? 1.0f + rnd() * 0.5f : 1.5f + rnd() * 0.5f,
                rotated ? rnd() * 360 : 0.0f};
    list.AddQuad(small, {0, 0, kTex, kTex}, PlaceMap(p), tint);
    area += kTex * kTex * p.scale * p.scale;
  }
  Image frame(kW, kH, 0xFF000000u);
  Rasterizer r({.threads = threads});
  for (auto _ : state) {
    r.Draw(list, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.counters["draws"] = static_cast<double>(list.commands.size());
  state.counters["overdraw"] = area / (kW * kH);
  state.SetLabel(threads > 1 ? "all cores" : "1 thread");
}

void BM_MemcpyFrame(benchmark::State& state) {
  Image a(kW, kH, 1), b(kW, kH, 2);
  for (auto _ : state) {
    std::memcpy(b.pixels.data(), a.pixels.data(), a.pixels.size() * 4);
    benchmark::DoNotOptimize(b.pixels.data());
    benchmark::ClobberMemory();
  }
}

// --- the shutter: reading a 936 x 600 photo back from the frame -------------------

// Arg 0: the read alone, as the frame thread does it; 1: with the Apply that
// makes the photo drawable.
void BM_ShutterReadBack(benchmark::State& state) {
  Engine engine;
  InstallRender(engine);
  RenderService& rs = engine.Get<RenderService>();
  rs.SetScreenSize(kW, kH);
  rs.RenderFrame();
  Image& frame = rs.frame();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) frame.At(x, y) = MakePixel(x & 255, y & 255, (x + y) & 255, 255);
  Texture2D photo(936, 600, TextureFormat::RGB24);
  const Rect source{172, 60, 936, 600};
  photo.ReadPixels(source, 0, 0);
  for (int y = 0; y < 600; y += 37)
    for (int x = 0; x < 936; x += 41)
      if (const uint8_t* b = &photo.rawBytes()[(static_cast<size_t>(y) * 936 + x) * 3];
          MakePixel(b[0], b[1], b[2], 255) != frame.At(172 + x, 60 + y)) {
        state.SkipWithError("the photo is not the frame's pixels");
        return;
      }
  for (auto _ : state) {
    photo.ReadPixels(source, 0, 0);
    if (state.range(0)) photo.Apply();
    benchmark::DoNotOptimize(&photo);
  }
}

// --- PNG encoding of a photo ------------------------------------------------------

Image PhotoLike() {
  Image img(936, 600);
  uint32_t s = 99;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 936; ++x) {
      s = s * 1664525u + 1013904223u;
      int n = static_cast<int>((s >> 24) % 9) - 4;  // sensor-like noise
      float fx = x / 936.0f, fy = y / 600.0f;
      float d = std::hypot(fx - 0.5f, fy - 0.55f);
      int r = static_cast<int>(200 - 120 * fy + (d < 0.2f ? 40 : 0)) + n;
      int g = static_cast<int>(170 + 50 * std::sin(fx * 9) * (d < 0.2f ? 0.3f : 1.0f)) + n;
      int b = static_cast<int>(220 - 90 * fx) + n;
      img.At(x, y) = MakePixel(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255), 255);
    }
  return img;
}

// libpng, the peer: RGB rows with the Sub filter at a zlib level.
std::vector<uint8_t> EncodePngLibpng(const Image& img, int level) {
  const int w = img.width, h = img.height;
  std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = img.At(x, h - 1 - y);
      uint8_t* d = &rows[(static_cast<size_t>(y) * w + x) * 3];
      d[0] = static_cast<uint8_t>(PixelR(p)); d[1] = static_cast<uint8_t>(PixelG(p)); d[2] = static_cast<uint8_t>(PixelB(p));
    }
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> ptrs(h);
  for (int y = 0; y < h; ++y) ptrs[y] = &rows[static_cast<size_t>(y) * w * 3];
  if (setjmp(png_jmpbuf(png))) { png_destroy_write_struct(&png, &info); return {}; }
  png_set_write_fn(png, &out, [](png_structp p, png_bytep d, png_size_t n) {
    auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
    o->insert(o->end(), d, d + n);
  }, nullptr);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, level);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_write_info(png, info);
  png_write_image(png, ptrs.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

void BM_PngLibpng(benchmark::State& state) {
  Image img = PhotoLike();
  size_t bytes = 0;
  for (auto _ : state) bytes = EncodePngLibpng(img, static_cast<int>(state.range(0))).size();
  state.counters["KiB"] = bytes / 1024.0;
}

// Ours: EncodePng on libdeflate.
void BM_PngOurs(benchmark::State& state) {
  Image img = PhotoLike();
  size_t bytes = 0;
  for (auto _ : state) bytes = EncodePng(img, PngChannels::RGB, static_cast<int>(state.range(0))).size();
  state.counters["KiB"] = bytes / 1024.0;
}

void SpriteArgs(benchmark::internal::Benchmark* b) {
  for (int mode = 0; mode < 3; ++mode)
    for (int all = 0; all < 2; ++all) b->Args({mode, all});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Ours)->Apply(SpriteArgs);
BENCHMARK(BM_Pixman)->Apply(SpriteArgs);
BENCHMARK(BM_Sdl)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RealisticFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShutterReadBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibpng)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngOurs)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
