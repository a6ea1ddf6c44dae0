// EType: the popup kinds, one template each (Length is the count and has none).
#pragma once

#include "engine/core/type_registry.h"

namespace Pavix::Module::Popup {

enum class EType {
  None = -1,
  SimpleOneButton = 0,
  Exception = 1,
  Advertisement = 2,
  Affiliate = 3,
  ReviewStar = 4,
  ReviewInput = 5,
  Kidslock = 6,
  Setting = 7,
  Home = 8,
  Image4Button = 9,
  PrivacyPolicy = 10,
  Length = 11,
};

}  // namespace Pavix::Module::Popup
