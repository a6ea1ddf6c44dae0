// HeartSpending: a marker component of the decoration shop with no fields and no
// behaviour; scene data may carry it.
#pragma once

#include "engine/core/component.h"

namespace Game::Quilvara::Reward {

class HeartSpending : public engine::Component {};

}  // namespace Game::Quilvara::Reward
