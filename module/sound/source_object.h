// SourceObject: the record and end callback carried by each audio source object
// the sound manager creates (one object per play, under its channel's root).
// The manager runs OnEndCallback once, in the frame after the sound ended by
// itself; a stopped source never runs it.
#pragma once

#include <functional>

#include "engine/core/core.h"
#include "module/sound/source_data.h"

namespace Pavix::Module::Sound {

class SoundManager;

class SourceObject : public engine::Component {
 public:
  SourceData sourceData;
  std::function<void()> OnEndCallback;

  // An effect source destroyed by other means than the manager still gives its
  // place in its key's overlap count back.
  void OnDestroy() override;

 private:
  friend class SoundManager;
  bool _countsOverlap = false;  // holds one place in the manager's overlap count
};

}  // namespace Pavix::Module::Sound
