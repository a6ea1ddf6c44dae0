#include "engine/render/rasterizer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/raster_internal.h"

namespace engine {

namespace {
// Rows per chunk: small enough to share out across cores, large enough that a
// chunk of the target stays in cache while every command passes over it.
constexpr int kChunkRows = 16;
}  // namespace

struct Rasterizer::Impl {
  int threads = 1;
  std::vector<std::thread> workers;
  std::vector<raster::Scratch> scratch;  // one per thread; [0] is the caller's
  std::mutex mu;
  std::condition_variable wake, done;
  uint64_t generation = 0;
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
    uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock lock(mu);
        wake.wait(lock, [&] { return quit || generation != seen; });
        if (quit) return;
        seen = generation;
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
  for (int i = 1; i < n; ++i) impl_->workers.emplace_back([this, i] { impl_->Worker(i); });
}

Rasterizer::~Rasterizer() {
  {
    std::lock_guard lock(impl_->mu);
    impl_->quit = true;
  }
  impl_->wake.notify_all();
  for (auto& t : impl_->workers) t.join();
}

int Rasterizer::threads() const { return impl_->threads; }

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
  const bool parallel = im.threads > 1 && im.chunks.size() > 1;
  if (parallel) {
    std::lock_guard lock(im.mu);
    im.busy = static_cast<int>(im.workers.size());
    ++im.generation;
  }
  if (parallel) im.wake.notify_all();
  im.Work(im.scratch[0]);
  if (parallel) {
    std::unique_lock lock(im.mu);
    im.done.wait(lock, [&] { return im.busy == 0; });
  }
  im.frame = nullptr;
}

}  // namespace engine
