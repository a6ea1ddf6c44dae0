/*
 * Routes each demo sound through the manager's facade by key. The sheet handed over in Awake must
 * be current before Start makes the first play, since keyed plays without a sheet are refused.
 */
#include "module/sound/sound_demo.h"

#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Pavix::Module::Sound {

void SoundDemo::Awake() { SoundManager::Instance()->InitSoundSourceData(soundData); }

void SoundDemo::Start() {
  SoundManager::Instance()->Extension()->Play(bgmKey);
  OnPlayNarration();
}

void SoundDemo::OnPlayNarration() {
  Show("Narration...");
  SoundManager::Instance()->Extension()->Play(narrKey, engine::BindTo(this, [this] {
    SoundManager::Instance()->Extension()->Play(effKey);
    Show("Narration ended: effect");
  }));
}

void SoundDemo::OnClickUI() {
  SoundManager::Instance()->Extension()->Play(uiKey);
  Show("Click");
}

void SoundDemo::Show(const std::string& text) {
  // With no label set, the text is dropped.
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

}  // namespace Pavix::Module::Sound
