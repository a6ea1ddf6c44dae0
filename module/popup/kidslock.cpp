/*
 * Runs a three-touch colour puzzle on a popup. SetQuestion has to come first: it stores the format
 * and words, puts a random order in _correctList and empties _touchList. Touches then append
 * colour indices to _touchList until it is as long as _correctList, and the two are compared. A
 * match goes to the stored callback; a mismatch goes through Shake to OnShakeEnded, which feeds
 * the stored strings back into SetQuestion or fires the exit button.
 */
#include "module/popup/kidslock.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/text/arabic_shaper.h"
#include "engine/tween/tween_manager.h"
#include "module/localize/localize_resource_manager.h"
#include "module/popup/popup_layout.h"

namespace Pavix::Module::Popup {

namespace {
constexpr int kShuffles = 10;
}

void Kidslock::Awake() {
  PopupBase::Awake();
  // ResetPadding reads this cached rect, so it is set before the call below.
  _titleTextRectTr = Layout::RectOf(titleText.Get());
  ResetPadding();
  for (int i = 0; i < 3; ++i) {
    Core::CustomUIButton* circle = Circle(i);
    if (!circle) continue;
    engine::Ref<Kidslock> self(this);
    engine::Ref<Core::CustomUIButton> ref(circle);
    // The bound index is the colour, not the place on screen, so reordering the siblings later
    // does not change what a touch means.
    circle->onRelease.AddListener(
        [self, ref, i] {
          if (Kidslock* k = self.Get()) k->OnTouchColorButton(ref.Get(), i);
        },
        this);
  }
}

void Kidslock::Update() {
  // SetQuestion changes the title without laying out the frame; a title of another size is picked
  // up here.
  if (isUpdateRefresh) ResetPadding();
}

void Kidslock::ResetPadding() {
  using namespace Layout;
  engine::ui::RectTransform* title = _titleTextRectTr.Get();
  engine::Vector2 t = SizeOf(title);
  engine::Vector2 circles = SizeOf(buttonsRect.Get());
  // A 600 x 80 title over circles 200 high gives a frame of 860 x 442. The title height and the 42
  // recur in the circles' Y below, so change them together.
  SetSize(RectOf(backgroundImage.Get()), {t.x + 130.0f + 130.0f, t.y + 67.0f + 42.0f + circles.y + 53.0f});
  SetY(title, kTitleTop);
  SetY(buttonsRect.Get(), kTitleTop - t.y - 42.0f);
}

void Kidslock::SetExitButton(PopupCallback callback) { AddButtonListener(exitButton.Get(), std::move(callback)); }

Core::CustomUIButton* Kidslock::Circle(int index) const {
  switch (index) {
    case 0: return circle1Button.Get();
    case 1: return circle2Button.Get();
    case 2: return circle3Button.Get();
    default: return nullptr;
  }
}

std::string Kidslock::FormatQuestion(const std::string& format, const std::string& w0, const std::string& w1,
                                     const std::string& w2) {
  const std::string* words[] = {&w0, &w1, &w2};
  std::string out;
  out.reserve(format.size() + w0.size() + w1.size() + w2.size());
  for (size_t i = 0; i < format.size(); ++i) {
    // The bound on i + 2 leaves a cut-off "{2" at the end as text. Inserted words are not scanned
    // again, so a word holding "{1}" keeps it.
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' && format[i + 1] <= '2') {
      out += *words[format[i + 1] - '0'];
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

void Kidslock::SetQuestion(const std::string& contents, const std::string& yellow, const std::string& green,
                           const std::string& blue) {
  _contents = contents;
  _yellow = yellow;
  _green = green;
  _blue = blue;
  const std::string* words[] = {&_yellow, &_green, &_blue};
  _correctList = {0, 1, 2};
  // Swaps keep the list a permutation of 0, 1 and 2, so no colour is asked twice.
  for (int i = 0; i < kShuffles; ++i) std::swap(_correctList[engine::Random::Range(0, 3)], _correctList[i % 3]);
  std::string title = FormatQuestion(_contents, *words[_correctList[0]], *words[_correctList[1]], *words[_correctList[2]]);
  // Shaped after the words are in, because Arabic letter forms depend on their neighbours.
  if (Localize::LocalizeResourceManager* l = Localize::LocalizeResourceManager::Instance(); l && l->isUseArabic)
    title = engine::text::ShapeArabic(title);
  SetTextOf(titleText, title);
  _touchList.clear();
  // The latest pick ends up first: from 0, 1, 2 the picks 2, 0, 1 leave 1, 0, 2.
  for (int i = 0; i < kShuffles; ++i)
    if (Core::CustomUIButton* circle = Circle(engine::Random::Range(0, 3))) circle->transform()->SetAsFirstSibling();
}

void Kidslock::ResetQuestion() {
  for (int i = 0; i < 3; ++i) {
    Core::CustomUIButton* circle = Circle(i);
    if (!circle) continue;
    circle->SetPlayedOnce(false);
    if (engine::ui::Image* image = circle->GetComponent<engine::ui::Image>()) image->SetColor(ACTIVE_COLOR);
  }
  SetQuestion(_contents, _yellow, _green, _blue);
}

void Kidslock::AddListenerSuccess(PopupCallback callback) { _successCallback = std::move(callback); }

void Kidslock::SetCircle1Sprite(std::shared_ptr<engine::Sprite> sprite) { SetSpriteOf(circle1Button.Get(), std::move(sprite)); }
void Kidslock::SetCircle2Sprite(std::shared_ptr<engine::Sprite> sprite) { SetSpriteOf(circle2Button.Get(), std::move(sprite)); }
void Kidslock::SetCircle3Sprite(std::shared_ptr<engine::Sprite> sprite) { SetSpriteOf(circle3Button.Get(), std::move(sprite)); }

void Kidslock::OnTouchColorButton(Core::CustomUIButton* button, int index) {
  if (engine::tween::Tweens().PlayingCount(engine::tween::TweenId(this)) > 0) return;
  if (button)
    if (engine::ui::Image* image = button->GetComponent<engine::ui::Image>()) image->SetColor(INACTIVE_COLOR);
  _touchList.push_back(index);
  // After a right answer the list stays at three, so a further touch makes it four and stops here
  // until SetQuestion empties it.
  if (_touchList.size() != _correctList.size()) return;
  if (_touchList == _correctList) {
    if (_successCallback) _successCallback(this);
    return;
  }
  Shake();
}

void Kidslock::Shake() {
  using namespace engine::tween;
  auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform());
  if (!rect) return;
  engine::Ref<engine::ui::RectTransform> r(rect);
  auto getX = [r] { return r ? r->anchoredPosition().x : 0.0f; };
  auto setX = [r](float x) {
    if (engine::ui::RectTransform* t = r.Get()) t->SetAnchoredPosition({x, t->anchoredPosition().y});
  };
  engine::Ref<Kidslock> self(this);
  TweenManager& tweens = Tweens();
  SequenceHandle s = tweens.Sequence({.id = TweenId(this), .target = engine::Ref<engine::Object>(this),
                                      .onComplete = [self] { if (Kidslock* k = self.Get()) k->OnShakeEnded(); }});
  // Targets are absolute x positions: 10 units in 0.05 s and 20 in 0.1 s keep one speed, and the
  // last step rests at x 0.
  const std::pair<float, float> steps[] = {{-kShakeDistance, 0.05f}, {kShakeDistance, 0.1f}, {-kShakeDistance, 0.1f}, {0.0f, 0.05f}};
  for (auto [x, seconds] : steps)
    s.Append(tweens.To<float>(getX, setX, x, {.duration = seconds, .ease = Ease::Linear, .target = engine::Ref<engine::Object>(this)}));
}

void Kidslock::OnShakeEnded() {
  ++_wrongCount;
  // ResetQuestion leaves _wrongCount alone, so wrong answers add up across questions.
  if (_wrongCount <= 2) {
    ResetQuestion();
    return;
  }
  if (Core::CustomUIButton* exit = exitButton.Get()) exit->onComplete.Invoke();
}

}  // namespace Pavix::Module::Popup
