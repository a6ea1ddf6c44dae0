// PhotoDemo: the director of the scene "Demo_Photo": the photo tool over a small
// landscape. Drag the frame, press the shutter; the photo flies to the album
// icon, and `again` seconds after the tool has finished it pops in once more.
// Played alone, it opens the default language pack for the error popup's texts.
#pragma once

#include <memory>

#include "engine/core/core.h"
#include "game/frame/photo/take_picture.h"
#include "module/sound/sound_source_data.h"

namespace Tavoli::Quilvara::Scripts::Common {

class PhotoDemo : public engine::Component {
 public:
  std::shared_ptr<Pavix::Module::Sound::SoundSourceData> soundData;
  engine::Ref<TakePicture> tool;
  float again = 1.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float _waiting = -1.0f;  // seconds until the tool comes back; below 0: not waiting
};

}  // namespace Tavoli::Quilvara::Scripts::Common
