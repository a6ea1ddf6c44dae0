// PrincessIdleDemo: the director of the scene "Demo_PrincessIdle", where the
// princess's animation plays: the hair salon's, the makeup table's and the
// dressing room's idle cycles on three princesses (the dressing one with a
// wing), and the photo poses one after another on a fourth, each pose started
// by the arm's completion of the one before. A tap on a princess plays her
// reaction: the salon's joy or wink, the makeup wink, or, on the fourth, a sip
// of tea (its cup comes and goes with the arm's events) before the poses go on.
#pragma once

#include <memory>

#include "engine/core/core.h"
#include "game/frame/character/character.h"
#include "module/sound/sound_source_data.h"

namespace engine {
class TypeRegistry;
}

namespace Tavoli::Quilvara::Scripts::Common::Character {

class PrincessIdleDemo : public engine::Component {
 public:
  std::shared_ptr<Pavix::Module::Sound::SoundSourceData> soundData;
  engine::Ref<Character> hair;
  engine::Ref<Character> makeup;
  engine::Ref<Character> dress;
  engine::Ref<Character> poser;

  void Awake() override;
  void Start() override;
  void TapHair();
  void TapMakeup();
  void TapDress();
  void TapPoser();

 private:
  void NextPose();
  int _pose = 0;
};

void RegisterPrincessIdleDemo(engine::TypeRegistry& types);

}  // namespace Tavoli::Quilvara::Scripts::Common::Character
