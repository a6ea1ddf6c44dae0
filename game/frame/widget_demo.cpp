/*
 * Wires the scene's widgets together at start, then drives them from callbacks and a one-second
 * step in Update. The touch hint pauses and replays around a drag of the tool, the check box
 * re-arms itself from its own callback, and both gauges share one step count. Each widget
 * reference may be empty and is then skipped.
 */
#include "game/frame/widget_demo.h"

#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {

void WidgetDemo::Awake() {
  if (soundData) Pavix::Module::Sound::SoundManager::Instance()->InitSoundSourceData(soundData);
}

void WidgetDemo::Start() {
  // The callbacks capture a Ref, not `this`, and test it on each call, since they may run after
  // this component is gone.
  engine::Ref<WidgetDemo> self(this);
  GroupTouchGuide* group = groupGuide.Get();
  if (TouchDragObject* t = tool.Get()) {
    t->InitObject(
        [self](TouchDragObject*) {
          if (WidgetDemo* d = self.Get(); d && d->groupGuide) d->groupGuide->Pause();
        },
        [self](TouchDragObject* dropped) {
          if (WidgetDemo* d = self.Get()) d->OnToolRelease(dropped);
        },
        [](TouchDragObject*) {}, TouchDragObject::EObjectType::NormalObject, 1.2f);
    if (group) group->AddObject(t->gameObject());
  }
  // The tool was added first, so the targets follow it in child order; Play comes once the group
  // is filled.
  if (group) {
    if (engine::GameObject* row = targets.Get())
      for (int i = 0; i < row->transform()->childCount(); ++i) group->AddObject(row->transform()->GetChild(i)->gameObject());
    group->Play(4, 0);
  }
  if (RotateGuide* r = rotateGuide.Get()) r->Play(4);
  if (DrawBezier* h = hose.Get()) h->Init();
  for (UIGauge* g : {gaugeVertical.Get(), gaugeHorizontal.Get()})
    if (g) g->In(kGaugeSteps);
  CheckBoxIn();
}

void WidgetDemo::OnToolRelease(TouchDragObject* dropped) {
  engine::Ref<WidgetDemo> self(this);
  dropped->ComeBack([self] {
    if (WidgetDemo* d = self.Get(); d && d->groupGuide) d->groupGuide->Play(4, 0);
  });
}

void WidgetDemo::CheckBoxIn() {
  CheckBox* box = checkBox.Get();
  if (!box) return;
  engine::Ref<WidgetDemo> self(this);
  box->In(1.8f, {}, [self] {
    if (WidgetDemo* d = self.Get()) d->CheckBoxIn();
  }, {}, {}, checkDelay);
}

void WidgetDemo::Update() {
  if (hoseEnd && linePos) hoseEnd->SetPosition(linePos->position());
  if (DrawBezier* h = hose.Get()) h->SetLine(500);
  _clock += engine::Time::deltaTime();
  if (_clock < _nextStep) return;
  // Advancing by a fixed second, not from _clock, keeps frame overshoot from adding up: a step
  // taken at 1.02 still leaves the next due at 2.0.
  _nextStep += 1.0f;
  _count += 1.0f;
  // Counts 11 and 12 still reach SetCount; 13 restarts, and the following step sends 1.
  const bool restart = _count > kGaugeSteps + 2;  // full for two seconds, then out and in again
  if (restart) _count = 0.0f;
  for (UIGauge* g : {gaugeVertical.Get(), gaugeHorizontal.Get()}) {
    if (!g) continue;
    if (!restart) {
      g->SetCount(_count);
      continue;
    }
    engine::Ref<UIGauge> gauge(g);
    g->Out([gauge] {
      if (UIGauge* again = gauge.Get()) again->In(kGaugeSteps);
    });
    if (!g->vertical) g->In(kGaugeSteps);
  }
}

}  // namespace Tavoli::Quilvara::Scripts::Common
