// Rasterizer: turns a DrawList into pixels of an Image.
//
// Premultiplied-alpha "over" (or additive) blending with 8-bit channels, bilinear
// or nearest sampling with edges clamped to the command's source rect, tint,
// clip rectangles, sprite-mask sets (inside or outside), and the fill colour,
// alpha mask and focus mask effects. Each command takes the cheapest path that
// draws it exactly: a straight copy-blend for unscaled, unrotated quads, a
// separable scaled path, a general affine path, a projective path and a triangle
// path, each specialised per state so the inner loops do not branch per pixel.
// The target is cut into horizontal bands that worker threads draw side by side
// (a BandPool: each thread keeps to the same bands from frame to frame, so they
// stay in its cache); every band runs the whole list, so the result does not
// depend on the number of threads. A frame wakes only as many workers as its
// work pays for (by the pixels its commands cover and how they are sampled), up
// to the pool's size, so a light frame stays on the calling thread; and only
// while shared frames have been drawing faster than frames drawn alone (measured
// as it goes, so that a busy machine falls back to one thread). The threads are
// chosen from the commands as they stand and woken first, so that they prepare
// the commands with the caller instead of waiting for it. A camera's clear
// (DrawList::clear) is done band by band too.
// Draw() returns when every band is done. Not reentrant: one Draw at a time per
// rasterizer.
#pragma once

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine {

struct RasterizerOptions {
  int threads = 0;  // at most: 0 one per core (at most 16); 1 the calling thread only
  // Whether sharing a frame out is kept only while it measures faster than
  // drawing alone; false shares every frame whose work pays for it.
  bool measure = true;
};

class Rasterizer {
 public:
  explicit Rasterizer(RasterizerOptions options = {});
  ~Rasterizer();
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  // Draws `list` over `target` (the list's size should match; larger lists are clipped).
  void Draw(const DrawList& list, Image& target);
  int threads() const;      // the pool's size
  int lastThreads() const;  // the threads the last Draw used
  // Since construction: the Draws that drew something, and their threads summed.
  long long draws() const;
  long long threadsUsed() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
