// Internal to the rasterizer: commands prepared once per Draw (bounds, inverse
// map, chosen fetch path, fixed-point tint) and the row drawing of one chunk.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/raster_ops.h"
#include "engine/render/raster_simd.h"

namespace engine::raster {

enum class Fetch : uint8_t { Solid, Unscaled, Affine, Projective, Mesh };

struct Prepared {
  const DrawCommand* cmd = nullptr;
  ClipRect bounds;
  Fetch fetch = Fetch::Solid;
  bool bilinear = true;
  Homography inv;                  // target pixel -> texel (quads)
  float sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
  TexelClamp clamp;
  int offX = 0, offY = 0;          // Unscaled: texel = pixel - off
  const Image* tex = nullptr;
  uint32_t solid = 0;              // Solid: premultiplied colour
  bool tint = false;
  uint32_t tr = 256, tg = 256, tb = 256, ta = 256;
  DrawEffect effect = DrawEffect::None;
  uint32_t fillOpaque = 0;         // FillColor: the fill colour at full alpha
  uint32_t fillPhase = 0;          // 0..256
  const Texture* maskTex = nullptr;
  Homography maskUv;
  int mask = -1;
  bool maskOutside = false;
  BlendMode blend = BlendMode::Alpha;
  uint8_t cutoff = 0;              // mask shapes: alpha above this counts
};

// Whether a textured quad maps texels to pixels one to one (a whole-pixel
// translation of a source on whole texels), which is copied without sampling.
bool DrawsUnscaled(const DrawCommand& c);
// Fills `out` for a command; false when it draws nothing.
bool Prepare(const DrawList& list, const DrawCommand& c, Prepared& out);
// A mask shape as a command-like entry (texture alpha against the cut-off).
bool PrepareMaskShape(const DrawList& list, const MaskShape& s, Prepared& out);

// Per-thread scratch for drawing chunks.
struct Scratch {
  uint64_t draw = 0;  // the last Draw this thread took part in
  std::vector<uint32_t> span;
  std::vector<uint32_t> maskSpan;  // mask shapes are fetched here, never into `span`
  std::vector<uint32_t> row;       // the separable fetch's blended texture row
  SeparableColumns columns;        // and its column taps (kept while the command's rows last)
  struct MaskBuf { std::vector<uint8_t> cov; int chunk = -1; };
  std::vector<MaskBuf> masks;
};

struct Chunk {
  int index = 0;
  int y0 = 0, y1 = 0;
};

struct Frame {
  const DrawList* list = nullptr;
  Image* target = nullptr;
  std::vector<Prepared> commands;
  std::vector<std::vector<Prepared>> maskShapes;  // per DrawList::masks entry
};

void DrawChunk(const Frame& frame, const Chunk& chunk, Scratch& scratch);
// Pieces shared by the quad and the triangle rows.
const uint8_t* MaskCoverage(const Frame& f, const Chunk& ch, Scratch& sc, int mask);
void FetchAffineSpan(const Prepared& p, float s0, float t0, float ds, float dt, int n, uint32_t* out);
void FinishSpan(const Frame& f, const Chunk& ch, Scratch& sc, const Prepared& p, int y, int x0, int n, uint32_t* s);
void DrawMeshRows(const Frame& f, const Chunk& ch, Scratch& sc, const Prepared& p);
// Source over destination, with the widest vector unit the CPU has.
void BlendOverFast(const uint32_t* s, int n, uint32_t* d);

}  // namespace engine::raster
