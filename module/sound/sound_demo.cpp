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
  engine::Ref<SoundDemo> self(this);
  SoundManager::Instance()->Extension()->Play(narrKey, [self] {
    SoundDemo* demo = self.Get();
    if (!demo) return;
    SoundManager::Instance()->Extension()->Play(demo->effKey);
    demo->Show("Narration ended: effect");
  });
}

void SoundDemo::OnClickUI() {
  SoundManager::Instance()->Extension()->Play(uiKey);
  Show("Click");
}

void SoundDemo::Show(const std::string& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

}  // namespace Pavix::Module::Sound
