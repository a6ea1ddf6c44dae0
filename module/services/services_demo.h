// ServicesDemo: the director of the services' test scene "Services_Demo". Its
// gate button opens the parent gate; the status line lists what the gate's
// callbacks reported, in order ("closed", "success"). At Start it opens the
// English pack of the streaming assets when no pack is open, so the gate shows
// its texts. The callbacks are bound to this component and do nothing once the
// scene is gone.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class ServicesDemo : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> status;
  int track = -1;

  void Start() override;
  void OpenGate();

 private:
  void Report(const std::string& what);
  std::string _reports;
};
