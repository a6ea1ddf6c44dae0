// Pavix::Module::Server::SampleScene: the game-server client's sample. At Start
// it turns the client's log on and sends the init request, logging the reply's
// `success` text or "init response == null".
//
// CMoreAppAutoLastKeyRequestTest pages through the more-app list, each request
// sending the last key the previous reply gave ("0" first), and logs "@: N" with
// the number of requests sent. It also ends, with a log line, when a reply or its
// data is missing or when the key that comes back is the one it sent (the cached
// fallback reply repeats its page for ever). No control of the scene starts it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/raw_image.h"

namespace Pavix::Module::Server {

class SampleScene : public engine::Component {
 public:
  engine::Ref<engine::ui::RawImage> downloadImage;
  int reqCount = 0;

  void Start() override;
  engine::Routine CMoreAppAutoLastKeyRequestTest(int appCount);
};

}  // namespace Pavix::Module::Server
