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

// A frame's work: the pixels its commands cover, weighted by how they are drawn
// (a sampled pixel counts as more, a masked one or one with an effect double),
// and those it clears. It is read from the commands as they stand, before they
// are prepared, so that the threads are chosen (and woken) first.
double FrameWork(const DrawList& list, const Image& target) {
  const ClipRect frame{0, 0, target.width, target.height};
  auto area = [](const ClipRect& r) { return r.empty() ? 0.0 : static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0); };
  double work = list.clear ? area(list.clear->rect.Intersect(frame)) : 0.0;
  for (const DrawCommand& c : list.commands) {
    double cost = 1.0;
    if (c.texture && !(c.kind == DrawCommand::Kind::Quad && raster::DrawsUnscaled(c)))
      cost = c.filter != FilterMode::Point ? 4.0 : 2.0;
    if (c.mask >= 0 || list.Effect(c)) cost *= 2.0;
    work += cost * area(list.Bounds(c).Intersect(frame));
  }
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
  raster::Frame frame;  // a slot per command of the list (empty bounds: draws nothing)
  std::vector<raster::Chunk> chunks;
  // Preparing is shared out in blocks of commands: the first band a thread draws
  // in a frame waits until every block is prepared, taking blocks itself while
  // any are left, so the helpers prepare with the caller as they wake.
  static constexpr size_t kBlock = 16;
  uint32_t blocks = 0;
  std::atomic<size_t> nextBlock{0};
  std::atomic<uint32_t> blocksDone{0};

  bool Share(bool& trying) { return !measure || pace.Share(trying); }
  void PrepareBlocks(const DrawList& list, const Image& target);
  // A thread that took a block can be preempted before it is done: the others
  // then sleep rather than spin (the wait spins a little before it sleeps).
  void WaitPrepared() const {
    for (uint32_t done; (done = blocksDone.load(std::memory_order_acquire)) < blocks;)
      blocksDone.wait(done, std::memory_order_acquire);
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
    if (blocksDone.fetch_add(1, std::memory_order_release) + 1 == blocks) blocksDone.notify_all();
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
  if (target.empty() || (list.commands.empty() && !list.clear)) return;
  Impl& im = *impl_;
  raster::Frame& frame = im.frame;
  frame.list = &list;
  frame.target = &target;
  frame.commands.resize(list.commands.size());
  im.blocks = static_cast<uint32_t>((list.commands.size() + Impl::kBlock - 1) / Impl::kBlock);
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
  // One thread per kWorkPerThread of work, at most one per chunk, when sharing pays.
  const double work = FrameWork(list, target);
  const int wanted = std::clamp(static_cast<int>(work / kWorkPerThread) + 1, 1,
                                std::min(im.pool.size(), static_cast<int>(im.chunks.size())));
  bool trying = false;
  const bool share = wanted > 1 && im.Share(trying);
  const int threads = share ? wanted : 1;
  im.lastThreads = threads;
  ++im.draws;
  im.threadsUsed += threads;
  const auto start = std::chrono::steady_clock::now();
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
  if (wanted > 1)
    im.pace.Record(share, trying, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count(), work);
}

}  // namespace engine
