// BandPool: persistent threads that share the bands of one job among them.
//
// Run(threads, bands, fn) calls fn(thread, band) once for every band, on the
// calling thread (thread 0) and threads - 1 of the pool's workers, and returns
// when all are done. Each thread starts on its own run of neighbouring bands,
// the same run whenever the counts are the same, so a band of a target drawn
// frame after frame stays in one core's cache; a thread that runs out takes the
// bands left in the others' runs, so a late or slow thread holds nobody up.
// Not reentrant: one Run at a time per pool.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace engine {

class BandPool {
 public:
  using BandFn = std::function<void(int thread, int band)>;

  explicit BandPool(int threads);  // the caller counts as one
  ~BandPool();
  BandPool(const BandPool&) = delete;
  BandPool& operator=(const BandPool&) = delete;

  int size() const { return static_cast<int>(workers_.size()) + 1; }
  // `threads` is clamped to [1, min(size(), bands)].
  void Run(int threads, int bands, const BandFn& fn);

 private:
  // One thread's run of bands: it takes from `next` up, and so may anyone
  // who has finished their own.
  struct BandRun {
    alignas(64) std::atomic<int> next{0};
    int end = 0;
  };

  void Work(int thread);
  void Worker(int thread);

  std::vector<std::thread> workers_;
  std::vector<std::unique_ptr<std::binary_semaphore>> go_;  // one per worker
  std::unique_ptr<BandRun[]> runs_;
  int active_ = 0;
  const BandFn* fn_ = nullptr;
  std::mutex mu_;
  std::condition_variable done_;
  int busy_ = 0;
  bool quit_ = false;
};

}  // namespace engine
