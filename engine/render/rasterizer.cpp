#include "engine/render/rasterizer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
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
// (about a tenth of a millisecond on one core, a few times what a wake costs), a
// sampled pixel counting as more. A frame of a few small pieces stays on one
// thread; whether sharing pays at all is measured as it goes (Pace).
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

// A frame's work: the pixels its commands cover, weighted by how they are drawn.
double FrameWork(const raster::Frame& f) {
  double work = 0.0;
  for (const raster::Prepared& p : f.commands)
    work += PixelCost(p) * (p.mask >= 0 || p.effect != DrawEffect::None ? 2.0 : 1.0) *
            (static_cast<double>(p.bounds.x1 - p.bounds.x0) * (p.bounds.y1 - p.bounds.y0));
  return work;
}

// What drawing has cost per unit of work, alone and shared out (moving averages,
// 0 while unknown). A draw that could use helpers takes whichever has been
// cheaper, and every 31st such draw tries the other (odd, so that the tries fall
// on each of a frame's draws in turn), so the choice follows the machine: on a
// busy one, waking helpers can cost more than they save.
struct Pace {
  double alone = 0.0, shared = 0.0;
  uint32_t draws = 0;

  bool Share() {
    bool share = shared == 0.0 || (alone != 0.0 && shared < alone);
    if (++draws % 31 == 0) share = !share;
    return share;
  }
  void Record(bool share, double nanos, double work) {
    double& avg = share ? shared : alone;
    const double v = nanos / std::max(work, 1.0);
    avg = avg == 0.0 ? v : avg + (v - avg) * 0.25;
  }
};
}  // namespace

struct Rasterizer::Impl {
  int threads = 1;
  int lastThreads = 1;                  // chosen for the last frame
  long long draws = 0, threadsUsed = 0;
  Pace pace;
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

long long Rasterizer::draws() const { return impl_->draws; }

long long Rasterizer::threadsUsed() const { return impl_->threadsUsed; }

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
  // One thread per kWorkPerThread of work, at most one per chunk, when sharing pays.
  const double work = FrameWork(frame);
  const int wanted = std::clamp(static_cast<int>(work / kWorkPerThread) + 1, 1,
                                std::min(im.threads, static_cast<int>(im.chunks.size())));
  const bool share = wanted > 1 && im.pace.Share();
  const int helpers = share ? wanted - 1 : 0;
  im.lastThreads = helpers + 1;
  ++im.draws;
  im.threadsUsed += im.lastThreads;
  const bool parallel = helpers > 0;
  const auto start = std::chrono::steady_clock::now();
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
  if (wanted > 1)
    im.pace.Record(share, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count(), work);
  im.frame = nullptr;
}

}  // namespace engine
