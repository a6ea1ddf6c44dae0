// The network part: HttpClient as an engine service, polled in FramePhase::Poll.
// Body bounds by kind (HttpLimits), from settings read at install:
//   "net.max_reply_bytes"  replies kept in memory (16 MiB)
//   "net.max_image_bytes"  image downloads (32 MiB)
//   "net.max_file_bytes"   downloads saved to a file (256 MiB)
#pragma once

namespace engine {

class Engine;

// Adds the HttpClient service and its per-frame poll; a second call does nothing.
void InstallNet(Engine& engine);

}  // namespace engine
