/*
 * Passes the engine's type registry to each salon mini-game's own registration in turn, with no
 * guard here, so repeat calls rely on those functions.
 */
#include "game/salon/register_salon.h"

#include "engine/core/engine.h"
#include "game/salon/makeup/register.h"
#include "game/salon/hair/register.h"
#include "game/salon/nail/register.h"
#include "game/salon/spa/register.h"

namespace Game::Quilvara::Scripts {

void RegisterSalonTypes(engine::Engine& engine) {
  Makeup::RegisterMakeupTypes(engine.types());
  Hair::RegisterHairTypes(engine.types());
  Nail::RegisterNailTypes(engine.types());
  Spa::RegisterSpaTypes(engine.types());
}

}  // namespace Game::Quilvara::Scripts
