// Test helpers for code that waits on the network: drive the client or the engine
// in real time until a condition holds, since transfers run at the network's pace.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/engine.h"
#include "engine/net/http_client.h"

namespace engine::testing {

// Polls until `done` is true or `seconds` of real time passed; returns `done()`.
inline bool PollUntil(HttpClient& client, const std::function<bool()>& done, double seconds = 10.0) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// Runs frames of `dt` until `done` is true or `seconds` of real time passed.
inline bool RunUntil(Engine& engine, const std::function<bool()>& done, double seconds = 10.0,
                     float dt = 1.0f / 60.0f) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) {
    engine.RunFrame(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace engine::testing
