#include "engine/render/rasterizer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

#include "engine/render/raster_internal.h"

namespace engine {

namespace {
// Rows per chunk: small enough to share out across cores, large enough that a
// chunk of the target stays in cache while every command passes over it.
constexpr int kChunkRows = 16;
// Work a thread must have before waking it pays: in pixels of a plain copy-blend
// (about a tenth of a millisecond on one core), a sampled pixel counting as more.
constexpr double kWorkPerThread = 256.0 * 1024.0;

double PixelCost(const raster::Prepared& p) {
  switch (p.fetch) {
    case raster::Fetch::Solid:
    case raster::Fetch::Unscaled: return 1.0;
    case raster::Fetch::Affine:
    case raster::Fetch::Projective:
    case raster::Fetch::Mesh: return p.bilinear ? 4.0 : 2.0;
  }
  return 1.0;
}

// Workers for a frame: one per kWorkPerThread of its work, at most one per chunk.
int ChooseThreads(const raster::Frame& f, int chunks, int most) {
  double work = 0.0;
  for (const raster::Prepared& p : f.commands)
    work += PixelCost(p) * (p.mask >= 0 || p.effect != DrawEffect::None ? 2.0 : 1.0) *
            (static_cast<double>(p.bounds.x1 - p.bounds.x0) * (p.bounds.y1 - p.bounds.y0));
  const int wanted = static_cast<int>(work / kWorkPerThread) + 1;
  return std::clamp(wanted, 1, std::min(most, chunks));
}
}  // namespace

struct Rasterizer::Impl {
  int threads = 1;
  int lastThreads = 1;                  // chosen for the last frame
  std::vector<std::thread> workers;
  std::vector<std::unique_ptr<std::binary_semaphore>> go;  // one per worker: draw this frame
  std::vector<raster::Scratch> scratch;  // one per thread; [0] is the caller's
  std::mutex mu;
  std::condition_variable done;
  int busy = 0;
  bool quit = false;
  // The job of the current generation.
  const raster::Frame* frame = nullptr;
  std::vector<raster::Chunk> chunks;
  std::atomic<size_t> next{0};

  void Work(raster::Scratch& sc) {
    for (size_t i = next.fetch_add(1); i < chunks.size(); i = next.fetch_add(1))
      raster::DrawChunk(*frame, chunks[i], sc);
  }

  void Worker(int id) {
    for (;;) {
      go[id - 1]->acquire();
      {
        std::lock_guard lock(mu);
        if (quit) return;
      }
      Work(scratch[id]);
      std::lock_guard lock(mu);
      if (--busy == 0) done.notify_one();
    }
  }
};

Rasterizer::Rasterizer(RasterizerOptions options) : impl_(std::make_unique<Impl>()) {
  int n = options.threads;
  if (n <= 0) n = static_cast<int>(std::max(1u, std::min(16u, std::thread::hardware_concurrency())));
  impl_->threads = n;
  impl_->scratch.resize(n);
  for (int i = 1; i < n; ++i) impl_->go.push_back(std::make_unique<std::binary_semaphore>(0));
  for (int i = 1; i < n; ++i) impl_->workers.emplace_back([this, i] { impl_->Worker(i); });
}

Rasterizer::~Rasterizer() {
  {
    std::lock_guard lock(impl_->mu);
    impl_->quit = true;
  }
  for (auto& g : impl_->go) g->release();
  for (auto& t : impl_->workers) t.join();
}

int Rasterizer::threads() const { return impl_->threads; }

int Rasterizer::lastThreads() const { return impl_->lastThreads; }

void Rasterizer::Draw(const DrawList& list, Image& target) {
  if (target.empty() || list.commands.empty()) return;
  raster::Frame frame;
  frame.list = &list;
  frame.target = &target;
  frame.commands.reserve(list.commands.size());
  for (const DrawCommand& c : list.commands) {
    raster::Prepared p;
    if (raster::Prepare(list, c, p)) {
      p.bounds = p.bounds.Intersect({0, 0, target.width, target.height});
      if (!p.bounds.empty()) frame.commands.push_back(p);
    }
  }
  if (frame.commands.empty()) return;
  frame.maskShapes.resize(list.masks.size());
  for (size_t m = 0; m < list.masks.size(); ++m)
    for (const MaskShape& s : list.masks[m].shapes) {
      raster::Prepared p;
      if (raster::PrepareMaskShape(list, s, p)) frame.maskShapes[m].push_back(p);
    }
  Impl& im = *impl_;
  im.chunks.clear();
  for (int y = 0, i = 0; y < target.height; y += kChunkRows, ++i)
    im.chunks.push_back({i, y, std::min(target.height, y + kChunkRows)});
  for (auto& sc : im.scratch)
    for (auto& mb : sc.masks) mb.chunk = -1;
  im.frame = &frame;
  im.next = 0;
  const int helpers = ChooseThreads(frame, static_cast<int>(im.chunks.size()), im.threads) - 1;
  im.lastThreads = helpers + 1;
  const bool parallel = helpers > 0;
  if (parallel) {
    {
      std::lock_guard lock(im.mu);
      im.busy = helpers;
    }
    for (int i = 0; i < helpers; ++i) im.go[i]->release();
  }
  im.Work(im.scratch[0]);
  if (parallel) {
    std::unique_lock lock(im.mu);
    im.done.wait(lock, [&] { return im.busy == 0; });
  }
  im.frame = nullptr;
}

}  // namespace engine
