#include "game/frame/sticker_bar/tool_base.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

void ToolBase::Start() {}
void ToolBase::Init() {}
void ToolBase::SetHandAction(std::function<void(bool, engine::Transform*)>) {}
void ToolBase::OnPress(UserInput*) {}
void ToolBase::HandAction() {}
void ToolBase::OnPressScaling(bool) {}
void ToolBase::OnPressSkeletonAnimation() {}
void ToolBase::InitialRotate() {}
void ToolBase::OnDrag(UserInput*) {}
void ToolBase::OnRelease(UserInput*) {}
void ToolBase::OnReleaseSkeletonAnimation() {}
void ToolBase::SetRotation() {}
void ToolBase::SetNontouch(bool) {}
void ToolBase::Done() {}
void ToolBase::SetParticleOn(bool) {}
void ToolBase::UpdateAdditional() {}
void ToolBase::CopyParticle() {}
void ToolBase::SetTailParticle(bool) {}
void ToolBase::MoveOut() {}
void ToolBase::SetActivate(bool) {}
void ToolBase::MoveOut(engine::Vector3, std::function<void()>) {}
void ToolBase::Update() {}
void ToolBase::OnDestroy() {}
void ToolBase::TurnTo(float, int) {}
engine::Vector3 ToolBase::PointerWorldPosition() { return {}; }

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
