// SpaScene_Stage_SkinCare: the spa's skin-care stage (stages[0], every other
// visit from the first). Its play is not built yet: it logs that it is skipped
// and ends in the next frame, so the visit goes on to the lobby. Main thread only.
#pragma once

#include "engine/core/type_registry.h"
#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::Spa {

class SpaScene_Stage_SkinCare : public MiniGame::MiniGameStage {
 public:
  void Init() override;
  bool IsDressUpStage() const override { return false; }
};

// Registers the stage and its fields (called by RegisterSpaTypes).
void RegisterSkinCareStage(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::Spa
