/*
 * Splits a job's bands into contiguous runs and hands them out through atomic counters. Run stores
 * the runs, the callback and the busy count before it releases one semaphore per helper, because
 * that release is what lets a helper read them. It then works as thread 0 and waits until the last
 * helper has counted itself out.
 */
#include "engine/render/band_pool.h"

#include <algorithm>

namespace engine {

BandPool::BandPool(int threads) : runs_(std::make_unique<BandRun[]>(std::max(1, threads))) {
  for (int i = 1; i < threads; ++i) go_.push_back(std::make_unique<std::binary_semaphore>(0));
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { Worker(i); });
}

BandPool::~BandPool() {
  {
    std::lock_guard lock(mu_);
    quit_ = true;
  }
  for (auto& g : go_) g->release();
  for (auto& t : workers_) t.join();
}

void BandPool::Run(int threads, int bands, const BandFn& fn) {
  if (bands <= 0) return;
  active_ = std::clamp(threads, 1, std::min(size(), bands));
  for (int k = 0; k < active_; ++k) {
    // Widened so that bands * k can't overflow an int. 10 bands on 4 threads start at 0, 2, 5 and
    // 7.
    runs_[k].next.store(static_cast<int>(static_cast<long long>(bands) * k / active_), std::memory_order_relaxed);
    runs_[k].end = static_cast<int>(static_cast<long long>(bands) * (k + 1) / active_);
  }
  fn_ = &fn;
  const int helpers = active_ - 1;
  if (helpers > 0) {
    {
      std::lock_guard lock(mu_);
      busy_ = helpers;
    }
    for (int i = 0; i < helpers; ++i) go_[i]->release();
  }
  Work(0);
  if (helpers > 0) {
    std::unique_lock lock(mu_);
    done_.wait(lock, [&] { return busy_ == 0; });
  }
  fn_ = nullptr;
}

void BandPool::Work(int thread) {
  for (int k = 0; k < active_; ++k) {
    BandRun& r = runs_[(thread + k) % active_];
    // fetch_add gives each index to one thread; a drained run's counter just climbs past end.
    for (int b = r.next.fetch_add(1); b < r.end; b = r.next.fetch_add(1)) (*fn_)(thread, b);
  }
}

void BandPool::Worker(int thread) {
  for (;;) {
    go_[thread - 1]->acquire();
    {
      std::lock_guard lock(mu_);
      if (quit_) return;
    }
    Work(thread);
    std::lock_guard lock(mu_);
    if (--busy_ == 0) done_.notify_one();
  }
}

}  // namespace engine
