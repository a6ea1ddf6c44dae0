// ScreenData: the kinds of transition a scene change can ask for.
//
// ScreenEffectType names the transition (LoadingAnimation is the frame-animation
// view LoadingSprite). curScreenEffectType is the choice last made in the
// screen-effect demo scene; it lives for the whole run so the choice survives
// scene loads. Main thread only.
#pragma once

#include "engine/core/type_registry.h"

namespace Pavix::Module::ScreenEffect {

class ScreenData {
 public:
  enum class ScreenEffectType : int {
    None = -1,
    Fade = 0,
    LoadingSpine = 1,
    LoadingProgress = 2,
    LoadingAnimation = 3,
    Length = 4,
  };

  static inline ScreenEffectType curScreenEffectType = ScreenEffectType::Fade;
};

}  // namespace Pavix::Module::ScreenEffect

QV_ENUM_NAMES(Pavix::Module::ScreenEffect::ScreenData::ScreenEffectType,
              {"None", Pavix::Module::ScreenEffect::ScreenData::ScreenEffectType::None},
              {"Fade", Pavix::Module::ScreenEffect::ScreenData::ScreenEffectType::Fade},
              {"LoadingSpine", Pavix::Module::ScreenEffect::ScreenData::ScreenEffectType::LoadingSpine},
              {"LoadingProgress", Pavix::Module::ScreenEffect::ScreenData::ScreenEffectType::LoadingProgress},
              {"LoadingAnimation", Pavix::Module::ScreenEffect::ScreenData::ScreenEffectType::LoadingAnimation},
              {"Length", Pavix::Module::ScreenEffect::ScreenData::ScreenEffectType::Length});
