#include "engine/render/rasterizer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/render/band_pool.h"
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

// While a block of commands another thread took is being prepared.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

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
// cheaper, and now and then tries the other, so the choice follows the machine:
// on a busy one, waking helpers can cost more than they save. A try that leaves
// the choice as it was doubles the gap to the next (31 draws at first, odd so that
// the tries fall on each of a frame's draws in turn, at most 511); one that turns
// it brings the gap back to 31.
struct Pace {
  static constexpr uint32_t kFirstGap = 31, kLongestGap = 511;
  double alone = 0.0, shared = 0.0;
  uint32_t untilTry = kFirstGap, gap = kFirstGap;

  bool Prefer() const { return shared == 0.0 || (alone != 0.0 && shared < alone); }
  // Whether this draw shares, and whether it is a try of the other way.
  bool Share(bool& trying) {
    trying = --untilTry == 0;
    return trying ? !Prefer() : Prefer();
  }
  void Record(bool share, bool trying, double nanos, double work) {
    const bool before = Prefer();
    double& avg = share ? shared : alone;
    const double v = nanos / std::max(work, 1.0);
    avg = avg == 0.0 ? v : avg + (v - avg) * 0.25;
    if (!trying) return;
    gap = Prefer() == before ? std::min(gap * 2 + 1, kLongestGap) : kFirstGap;
    untilTry = gap;
  }
};
}  // namespace

struct Rasterizer::Impl {
  Impl(int n, bool measure) : pool(n), scratch(n), measure(measure) {}
  BandPool pool;
  std::vector<raster::Scratch> scratch;  // one per thread; [0] is the caller's
  int lastThreads = 1;                   // chosen for the last frame
  long long draws = 0, threadsUsed = 0;
  Pace pace;
  bool measure = true;
  // The next frame's threads, chosen from the last frame's work; undecided, the
  // frame is prepared on the caller and chooses from its own.
  struct Plan { int threads = 1; bool decided = false, trying = false; } plan;
  raster::Frame frame;  // a slot per command of the list (empty bounds: draws nothing)
  std::vector<raster::Chunk> chunks;
  // Preparing is shared out in blocks of commands: the first band a thread draws
  // in a frame waits until every block is prepared, taking blocks itself while
  // any are left, so helpers that wake while the caller prepares join in.
  static constexpr size_t kBlock = 16;
  size_t blocks = 0;
  std::atomic<size_t> nextBlock{0}, blocksDone{0};

  bool Share(bool& trying) { return !measure || pace.Share(trying); }
  void PrepareBlocks(const DrawList& list, const Image& target);
  void WaitPrepared() const {
    while (blocksDone.load(std::memory_order_acquire) < blocks) CpuRelax();
  }
};

void Rasterizer::Impl::PrepareBlocks(const DrawList& list, const Image& target) {
  const size_t n = list.commands.size();
  for (size_t b = nextBlock.fetch_add(1); b < blocks; b = nextBlock.fetch_add(1)) {
    for (size_t i = b * kBlock, end = std::min(n, i + kBlock); i < end; ++i) {
      raster::Prepared& p = frame.commands[i];
      if (!raster::Prepare(list, list.commands[i], p) || (p.bounds = p.bounds.Intersect({0, 0, target.width, target.height})).empty())
        p = {};
    }
    blocksDone.fetch_add(1, std::memory_order_release);
  }
}

Rasterizer::Rasterizer(RasterizerOptions options) {
  int n = options.threads;
  if (n <= 0) n = static_cast<int>(std::max(1u, std::min(16u, std::thread::hardware_concurrency())));
  impl_ = std::make_unique<Impl>(n, options.measure);
}

Rasterizer::~Rasterizer() = default;

int Rasterizer::threads() const { return impl_->pool.size(); }

int Rasterizer::lastThreads() const { return impl_->lastThreads; }

long long Rasterizer::draws() const { return impl_->draws; }

long long Rasterizer::threadsUsed() const { return impl_->threadsUsed; }

void Rasterizer::Draw(const DrawList& list, Image& target) {
  if (target.empty() || list.commands.empty()) return;
  const auto start = std::chrono::steady_clock::now();
  Impl& im = *impl_;
  raster::Frame& frame = im.frame;
  frame.list = &list;
  frame.target = &target;
  frame.commands.resize(list.commands.size());
  im.blocks = (list.commands.size() + Impl::kBlock - 1) / Impl::kBlock;
  im.nextBlock.store(0, std::memory_order_relaxed);
  im.blocksDone.store(0, std::memory_order_relaxed);
  frame.maskShapes.resize(list.masks.size());
  for (size_t m = 0; m < list.masks.size(); ++m) {
    frame.maskShapes[m].clear();
    for (const MaskShape& s : list.masks[m].shapes) {
      raster::Prepared p;
      if (raster::PrepareMaskShape(list, s, p)) frame.maskShapes[m].push_back(p);
    }
  }
  im.chunks.clear();
  for (int y = 0, i = 0; y < target.height; y += kChunkRows, ++i)
    im.chunks.push_back({i, y, std::min(target.height, y + kChunkRows)});
  for (auto& sc : im.scratch)
    for (auto& mb : sc.masks) mb.chunk = -1;
  const int most = std::min(im.pool.size(), static_cast<int>(im.chunks.size()));
  // One thread per kWorkPerThread of work, at most one per chunk, when sharing pays.
  auto wantedFor = [&](double work) { return std::clamp(static_cast<int>(work / kWorkPerThread) + 1, 1, most); };
  Impl::Plan plan = im.plan;
  if (!plan.decided) {
    im.PrepareBlocks(list, target);
    const int wanted = wantedFor(FrameWork(frame));
    plan.threads = wanted > 1 && im.Share(plan.trying) ? wanted : 1;
  }
  const int threads = std::min(plan.threads, most);
  im.lastThreads = threads;
  ++im.draws;
  im.threadsUsed += threads;
  const uint64_t draw = static_cast<uint64_t>(im.draws);
  im.pool.Run(threads, static_cast<int>(im.chunks.size()), [&](int thread, int band) {
    raster::Scratch& sc = im.scratch[thread];
    if (sc.draw != draw) {
      sc.draw = draw;
      im.PrepareBlocks(list, target);
      im.WaitPrepared();
    }
    raster::DrawChunk(frame, im.chunks[band], sc);
  });
  const double work = FrameWork(frame);
  const int wanted = wantedFor(work);
  if (wanted > 1)
    im.pace.Record(threads > 1, plan.trying, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count(), work);
  // A frame that shared chooses for the next, whose helpers then wake while it
  // is prepared; one drawn alone leaves the next to choose from its own work.
  im.plan = {};
  if (threads > 1) {
    im.plan.decided = true;
    im.plan.threads = wanted > 1 && im.Share(im.plan.trying) ? wanted : 1;
  }
}

}  // namespace engine
