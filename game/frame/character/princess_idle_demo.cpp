/*
 * Starts three characters on their idle animations and keeps a fourth moving through a chain of
 * poses. The chain needs no Update: NextPose hands itself over as the completion callback of the
 * pose it starts. Start gives the characters their race and costume before it starts any
 * animation, and the registration exposes the fields and tap methods by name.
 */
#include "game/frame/character/princess_idle_demo.h"

#include <string>

#include "engine/core/bind_to.h"
#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common::Character {

namespace {
// Must stay below 10, because NextPose writes a fixed 0 before the number.
constexpr int kPoses = 8;
}

void PrincessIdleDemo::Awake() {
  if (soundData) Pavix::Module::Sound::SoundManager::Instance()->InitSoundSourceData(soundData);
}

void PrincessIdleDemo::Start() {
  Character* all[] = {hair.Get(), makeup.Get(), dress.Get(), poser.Get()};
  // Hair, makeup and dress get race values 0, 1 and 2; poser, at index 3, gets 0 again.
  for (int i = 0; i < 4; ++i)
    if (Character* c = all[i])
      c->Init(static_cast<GameData::ERaceType>(i % 3), GameData::EBasicCostumeType::Dress, true);
  if (Character* c = dress.Get()) c->SetWing(4);
  if (Character* c = hair.Get()) c->Hair_IdleAni();
  if (Character* c = makeup.Get()) c->Makeup_IdleAni();
  if (Character* c = dress.Get()) c->Dress_IdleAni();
  NextPose();
}

void PrincessIdleDemo::TapHair() {
  if (Character* c = hair.Get()) c->Hair_JoyWinkAni();
}

void PrincessIdleDemo::TapMakeup() {
  if (Character* c = makeup.Get()) c->Makeup_WinkIdleAni();
}

void PrincessIdleDemo::TapDress() {
  if (Character* c = dress.Get()) c->Dress_JoyWinkAni();
}

void PrincessIdleDemo::TapPoser() {
  Character* c = poser.Get();
  if (!c) return;
  // The completion callback resumes the chain: a tap during pose 3 leaves _pose at 3, so pose 4
  // follows.
  c->SetAni("tea/drink", false, engine::BindTo(this, [this] { NextPose(); }));
}

void PrincessIdleDemo::NextPose() {
  Character* c = poser.Get();
  if (!c) return;
  // Runs from 1 to 8 and wraps: 0 gives 1, 7 gives 8, 8 gives 1.
  _pose = _pose % kPoses + 1;
  c->SetAni("04_contents_select/pose_0" + std::to_string(_pose), false,
            engine::BindTo(this, [this] { NextPose(); }));
}

void RegisterPrincessIdleDemo(engine::TypeRegistry& types) {
  types.Add<PrincessIdleDemo>("PrincessIdleDemo")
      .Field("soundData", &PrincessIdleDemo::soundData)
      .Field("hair", &PrincessIdleDemo::hair)
      .Field("makeup", &PrincessIdleDemo::makeup)
      .Field("dress", &PrincessIdleDemo::dress)
      .Field("poser", &PrincessIdleDemo::poser)
      .Method("TapHair", &PrincessIdleDemo::TapHair)
      .Method("TapMakeup", &PrincessIdleDemo::TapMakeup)
      .Method("TapDress", &PrincessIdleDemo::TapDress)
      .Method("TapPoser", &PrincessIdleDemo::TapPoser);
}

}  // namespace Tavoli::Quilvara::Scripts::Common::Character
