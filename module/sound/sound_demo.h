// SoundDemo: the sound module's demo scene ("Demo_Sound"). At creation it hands
// its sheet to the sound manager; when it starts it plays the background music and
// a narration whose end starts an effect. OnClickUI (bound to a button in the
// scene data) plays the UI click; OnPlayNarration plays the narration again.
// `label` shows what was heard last. Update-phase and button callers only.
#pragma once

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "module/sound/sound_source_data.h"

namespace Pavix::Module::Sound {

class SoundDemo : public engine::Component {
 public:
  std::shared_ptr<SoundSourceData> soundData;
  std::string bgmKey;
  std::string narrKey;
  std::string effKey;
  std::string uiKey;
  engine::Ref<engine::ui::Text> label;

  void Awake() override;
  void Start() override;
  void OnClickUI();
  void OnPlayNarration();

 private:
  void Show(const std::string& text);
};

}  // namespace Pavix::Module::Sound
