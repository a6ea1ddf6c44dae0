// Benchmarks of the rasterizer beside its peers, in one run:
//   300 sprites of 128 x 128 into a 1280 x 720 frame, unscaled, scaled and rotated,
//   on one thread and on all cores (the frame cut into bands), through our
//   rasterizer, through pixman directly and through SDL2's software renderer;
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
#include <thread>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/image_codec.h"
#include "engine/render/rasterizer.h"
#include "engine/render/texture.h"

namespace {

using namespace engine;

constexpr int kW = 1280, kH = 720, kSprites = 300, kTex = 128;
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

// Runs fn(y0, y1) over `threads` bands of the frame at once.
void Bands(int threads, const std::function<void(int, int)>& fn) {
  if (threads <= 1) { fn(0, kH); return; }
  std::vector<std::thread> ts;
  for (int i = 0; i < threads; ++i) ts.emplace_back([&, i] { fn(kH * i / threads, kH * (i + 1) / threads); });
  for (auto& t : ts) t.join();
}

// --- ours ------------------------------------------------------------------------

void BM_Ours(benchmark::State& state) {
  Mode mode = static_cast<Mode>(state.range(0));
  int threads = state.range(1) ? Cores() : 1;
  auto tex = SpriteTexture();
  DrawList list;
  list.Reset(kW, kH);
  for (const Placement& p : Placements(mode)) list.AddQuad(tex, {0, 0, kTex, kTex}, PlaceMap(p));
  Image frame(kW, kH, 0xFF202020u);
  Rasterizer r({.threads = threads});
  for (auto _ : state) {
    r.Draw(list, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.SetLabel(std::string(kModeNames[mode]) + (threads > 1 ? " all cores" : " 1 thread"));
}

// --- pixman ----------------------------------------------------------------------

void BM_Pixman(benchmark::State& state) {
  Mode mode = static_cast<Mode>(state.range(0));
  int threads = state.range(1) ? Cores() : 1;
  auto tex = SpriteTexture();
  std::vector<uint32_t> texPixels = tex->sampled().pixels;  // premultiplied, as pixman wants
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8b8g8r8, kTex, kTex, texPixels.data(), kTex * 4);
  pixman_image_set_filter(src, mode == kUnscaled ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
  Image frame(kW, kH, 0xFF202020u);
  std::vector<Placement> places = Placements(mode);
  std::vector<pixman_transform_t> transforms(places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    Homography inv;
    PlaceMap(places[i]).Inverse(inv);
    pixman_transform_init_identity(&transforms[i]);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) transforms[i].matrix[r][c] = pixman_double_to_fixed(inv.m[r * 3 + c]);
  }
  for (auto _ : state) {
    Bands(threads, [&](int y0, int y1) {
      pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, kW, y1 - y0, frame.Row(y0), kW * 4);
      pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8b8g8r8, kTex, kTex, texPixels.data(), kTex * 4);
      pixman_image_set_filter(s, mode == kUnscaled ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
      for (size_t i = 0; i < places.size(); ++i) {
        const Placement& p = places[i];
        float ext = kTex * p.scale * (mode == kRotated ? 1.4143f : 1.0f);
        float cx = p.x + kTex * p.scale / 2, cy = p.y + kTex * p.scale / 2;
        int x0 = static_cast<int>(cx - ext / 2), yy0 = static_cast<int>(cy - ext / 2), e = static_cast<int>(std::ceil(ext)) + 1;
        int top = std::max(yy0, y0), bot = std::min(yy0 + e, y1);
        if (top >= bot) continue;
        if (mode == kUnscaled) {
          pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, dst, 0, top - static_cast<int>(p.y), 0, 0,
                                   static_cast<int>(p.x), top - y0, kTex, bot - top);
          continue;
        }
        // The transform maps band pixels (offset by y0) back to texels.
        pixman_transform_t t = transforms[i];
        pixman_transform_t shift;
        pixman_transform_init_translate(&shift, 0, pixman_int_to_fixed(y0));
        pixman_transform_multiply(&t, &t, &shift);
        pixman_image_set_transform(s, &t);
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, dst, x0, top - y0, 0, 0, x0, top - y0, e, bot - top);
      }
      pixman_image_unref(s);
      pixman_image_unref(dst);
    });
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  pixman_image_unref(src);
  state.SetLabel(std::string(kModeNames[mode]) + (threads > 1 ? " all cores" : " 1 thread"));
}

// --- SDL2's software renderer ----------------------------------------------------

void BM_Sdl(benchmark::State& state) {
  Mode mode = static_cast<Mode>(state.range(0));
  int threads = state.range(1) ? Cores() : 1;
  auto tex = SpriteTexture();
  std::vector<uint32_t> straight(kTex * kTex);
  for (int i = 0; i < kTex * kTex; ++i) {
    Color32 c = UnpackStraight(tex->sampled().pixels[i]);
    straight[i] = MakePixel(c.r, c.g, c.b, c.a);
  }
  Image frame(kW, kH, 0xFF202020u);
  std::vector<Placement> places = Placements(mode);
  struct Band { SDL_Surface* surf; SDL_Renderer* ren; SDL_Texture* tex; int y0, y1; };
  std::vector<Band> bands;
  for (int i = 0; i < threads; ++i) {
    Band b;
    b.y0 = kH * i / threads;
    b.y1 = kH * (i + 1) / threads;
    b.surf = SDL_CreateRGBSurfaceWithFormatFrom(frame.Row(b.y0), kW, b.y1 - b.y0, 32, kW * 4, SDL_PIXELFORMAT_ABGR8888);
    b.ren = SDL_CreateSoftwareRenderer(b.surf);
    SDL_Surface* ts = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), kTex, kTex, 32, kTex * 4, SDL_PIXELFORMAT_ABGR8888);
    b.tex = SDL_CreateTextureFromSurface(b.ren, ts);
    SDL_FreeSurface(ts);
    SDL_SetTextureBlendMode(b.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(b.tex, mode == kUnscaled ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    bands.push_back(b);
  }
  for (auto _ : state) {
    Bands(threads, [&](int y0, int) {
      Band* b = nullptr;
      for (Band& x : bands) if (x.y0 == y0) b = &x;
      for (const Placement& p : places) {
        float size = kTex * p.scale;
        SDL_FRect d{p.x, p.y - b->y0, size, size};
        if (d.y + size * 1.5f < 0 || d.y - size * 0.5f > b->y1 - b->y0) continue;
        SDL_RenderCopyExF(b->ren, b->tex, nullptr, &d, p.angle, nullptr, SDL_FLIP_NONE);
      }
      SDL_RenderFlush(b->ren);
    });
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  for (Band& b : bands) {
    SDL_DestroyTexture(b.tex);
    SDL_DestroyRenderer(b.ren);
    SDL_FreeSurface(b.surf);
  }
  state.SetLabel(std::string(kModeNames[mode]) + (threads > 1 ? " all cores" : " 1 thread"));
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
BENCHMARK(BM_Sdl)->Apply(SpriteArgs);
BENCHMARK(BM_RealisticFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibpng)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngOurs)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
