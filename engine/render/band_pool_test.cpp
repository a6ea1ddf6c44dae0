#include "engine/render/band_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <vector>

namespace engine {
namespace {

struct Seen {
  std::vector<std::atomic<int>> times;
  std::vector<std::atomic<int>> by;  // the thread that drew each band
  explicit Seen(int bands) : times(bands), by(bands) {}
};

TEST(BandPool, EveryBandOnceOnAtMostTheThreadsAsked) {
  BandPool pool(4);
  EXPECT_EQ(pool.size(), 4);
  struct Case { int threads, bands, mostThreads; };
  for (Case c : {Case{1, 10, 1}, Case{4, 45, 4}, Case{9, 45, 4}, Case{4, 3, 3}, Case{0, 5, 1}, Case{4, 1, 1}}) {
    Seen seen(c.bands);
    // Run twice, as frames do: the second must not see the first's state.
    for (int round = 0; round < 2; ++round) {
      for (auto& t : seen.times) t = 0;
      pool.Run(c.threads, c.bands, [&](int thread, int band) {
        seen.times[band].fetch_add(1);
        seen.by[band] = thread;
      });
      std::set<int> threads;
      for (int b = 0; b < c.bands; ++b) {
        EXPECT_EQ(seen.times[b], 1) << "band " << b << " of " << c.bands << " on " << c.threads;
        threads.insert(seen.by[b]);
      }
      EXPECT_LE(static_cast<int>(threads.size()), c.mostThreads);
      EXPECT_LT(*threads.rbegin(), c.mostThreads);
    }
  }
  pool.Run(4, 0, [](int, int) { ADD_FAILURE() << "no bands, no calls"; });
}

TEST(BandPool, TheOthersTakeOverAStalledThreadsBands) {
  BandPool pool(3);
  // Whichever thread draws first stalls there until the other eleven bands are
  // done: the others must finish its run as well as their own.
  Seen seen(12);
  std::atomic<int> first{-1}, othersDone{0};
  pool.Run(3, 12, [&](int thread, int band) {
    seen.times[band].fetch_add(1);
    seen.by[band] = thread;
    int none = -1;
    if (first.compare_exchange_strong(none, thread)) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (othersDone < 11 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    } else {
      ++othersDone;
    }
  });
  EXPECT_EQ(othersDone, 11);
  int byStalled = 0;
  for (int b = 0; b < 12; ++b) {
    EXPECT_EQ(seen.times[b], 1);
    byStalled += seen.by[b] == first;
  }
  EXPECT_EQ(byStalled, 1);
}

}  // namespace
}  // namespace engine
