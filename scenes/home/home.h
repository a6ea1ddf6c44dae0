// Tavoli::Quilvara::Scripts::Home::Home: the game's own part of the home
// screen. At Start it hides the banner ad, sizes the title to its picture, hands
// the scene's sound sheet to the sound manager and plays the title music, the
// title narration and the ambience, and sends the analytics event
// SessionStart("Home"). PlayButtonSound (bound to the play button by the scene
// data) plays the button sound and stops the ambience.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "module/sound/sound_source_data.h"

namespace Tavoli::Quilvara::Scripts::Home {

class Home : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> title;
  std::shared_ptr<Pavix::Module::Sound::SoundSourceData> soundSourceData;

  void Start() override;
  void PlayButtonSound();
};

}  // namespace Tavoli::Quilvara::Scripts::Home
