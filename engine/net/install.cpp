/*
 * Registers the HTTP client with the engine, applies the configured body bounds and polls it once
 * per frame.
 */
#include "engine/net/install.h"

#include "engine/core/engine.h"
#include "engine/net/http_client.h"

namespace engine {

void InstallNet(Engine& engine) {
  if (engine.TryGet<HttpClient>()) return;
  HttpClient& client = engine.AddService<HttpClient>();
  const Settings& s = engine.settings();
  HttpLimits limits;
  constexpr int64_t kGiB = int64_t{1} << 30;
  // Each default is the bound HttpLimits already holds; errorBytes has no setting and keeps its
  // own.
  limits.replyBytes = s.GetInt64("net.max_reply_bytes", limits.replyBytes, 1024, kGiB);
  limits.imageBytes = s.GetInt64("net.max_image_bytes", limits.imageBytes, 1024, kGiB);
  limits.fileBytes = s.GetInt64("net.max_file_bytes", limits.fileBytes, 1024, 64 * kGiB);
  client.SetLimits(limits);
  // The lambda holds a reference, so the client must outlive this system.
  engine.AddSystem(FramePhase::Poll, "net", [&client](float) { client.Poll(); });
}

}  // namespace engine
