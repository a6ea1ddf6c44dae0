#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::MiniGame {

void MiniGameStage::StartStep(int) {}
void MiniGameStage::OnPress(TouchDragObject*) {}
void MiniGameStage::OnDrag(TouchDragObject*) {}
void MiniGameStage::OnRelease(TouchDragObject*) {}
void MiniGameStage::ClearStage() {}
int MiniGameStage::HeartsByRule(int, int, int, bool) { return 0; }
int MiniGameStage::Hearts() const { return 0; }
void MiniGameStage::CountUse(int) {}
void MiniGameStage::PickSticker(StickerBase*) {}
void MiniGameStage::CarryProxy(TouchDragObject*, bool) {}
void MiniGameStage::DropProxy(TouchDragObject*) {}
engine::Collider2D* MiniGameStage::HitByPrefix(TouchDragObject*, const std::string&, const engine::Collider2D*) const {
  return nullptr;
}
engine::Collider2D* MiniGameStage::NearestByPrefix(TouchDragObject*, const std::string&) const { return nullptr; }
void MiniGameStage::ReturnAfterHit(TouchDragObject*) {}
void MiniGameStage::ComebackSticker(TouchDragObject*) {}
bool MiniGameStage::ReleasePainting(const std::vector<SketchLayer*>&, int&, int) { return false; }
void MiniGameStage::ParkProxy(TouchDragObject*) const {}
void MiniGameStage::BackToIdle() {}
void MiniGameStage::ShowBarWithCheckBox(Action) {}
void MiniGameStage::ArmCheckBox(float, float) {}
void MiniGameStage::ToolIn(engine::GameObject*, float, bool, const std::string&) {}
void MiniGameStage::ArmTool(TouchDragObject*, float) {}
void MiniGameStage::HintTool(GroupTouchGuide*, engine::GameObject*) {}
void MiniGameStage::PauseHint(GroupTouchGuide*) {}
void MiniGameStage::ResumeHint(GroupTouchGuide*) {}
void MiniGameStage::HintDone(GroupTouchGuide*, engine::GameObject*) {}
void MiniGameStage::ToolOut(engine::GameObject*, float) {}
void MiniGameStage::EndMiddleStage(int, float, bool) {}
void MiniGameStage::EndContent(const ContentEnding&, int) {}
void MiniGameStage::EndingArrived(int, int) {}
void MiniGameStage::EndContentShort(const std::string&, int) {}
void MiniGameStage::EndInChain() {}
void MiniGameStage::DelayStep(float, Action) {}
void MiniGameStage::StopStage() {}
engine::GameObject* MiniGameStage::PlayEffect(int, engine::Vector3) { return nullptr; }
void MiniGameStage::PlayPrincess(const std::string&, bool, Action) {}
void MiniGameStage::GiveHearts(int, Action) {}
void MiniGameStage::InvokeClearStage() {}
MiniGameStage::Action MiniGameStage::Bound(std::function<void(MiniGameStage&)>) { return {}; }

}  // namespace Game::Quilvara::Scripts::MiniGame
