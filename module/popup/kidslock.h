// Kidslock: the parent check: three colour circles (yellow, green and blue by
// index 0, 1, 2) to touch in the order the question names.
//
// SetQuestion shuffles the order (10 swaps), writes the question from the
// stored format with the colour words as {0}, {1}, {2} (only those three are
// replaced; any other brace stays as text) and shuffles the circles' places on
// screen. Each circle's release is one touch: a touched circle greys, and the
// third touch checks the answer. Right: the success callback gets the popup,
// which stays open. Wrong: a 0.3 s horizontal shake (one sequence with the
// popup as id and target, during which touches are ignored), then a new
// question, or at the third wrong answer the exit button's completion (its
// listeners and the automatic close). A popup closed during its shake ends the
// shake quietly: no new question, no second close.
//
// Supports SetExitButton only among the slot operations.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "module/popup/popup_base.h"

namespace Pavix::Module::Popup {

class Kidslock : public PopupBase {
 public:
  static constexpr float kShakeDistance = 10.0f;

  engine::Ref<engine::ui::Image> backgroundImage;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<Core::CustomUIButton> circle1Button;
  engine::Ref<Core::CustomUIButton> circle2Button;
  engine::Ref<Core::CustomUIButton> circle3Button;
  engine::Ref<engine::ui::RectTransform> buttonsRect;
  engine::Color ACTIVE_COLOR{1, 1, 1, 1};
  engine::Color INACTIVE_COLOR{0.75f, 0.75f, 0.75f, 1};

  void Awake() override;
  void Update() override;
  // Frame = (title W + 130 + 130, title H + 67 + 42 + circles H + 53);
  // title Y = -67; circles Y = -67 - title H - 42.
  void ResetPadding() override;
  void SetExitButton(PopupCallback callback) override;

  void SetQuestion(const std::string& contents, const std::string& yellow, const std::string& green, const std::string& blue);
  void ResetQuestion();
  void AddListenerSuccess(PopupCallback callback);
  void SetCircle1Sprite(std::shared_ptr<engine::Sprite> sprite);
  void SetCircle2Sprite(std::shared_ptr<engine::Sprite> sprite);
  void SetCircle3Sprite(std::shared_ptr<engine::Sprite> sprite);
  void OnTouchColorButton(Core::CustomUIButton* button, int index);

  const std::vector<int>& correctList() const { return _correctList; }
  int wrongCount() const { return _wrongCount; }
  // The circle of a colour index (0 yellow, 1 green, 2 blue).
  Core::CustomUIButton* Circle(int index) const;

  // {0}, {1} and {2} of `format` replaced by the words; every other brace kept.
  static std::string FormatQuestion(const std::string& format, const std::string& w0, const std::string& w1,
                                    const std::string& w2);

 private:
  void Shake();
  void OnShakeEnded();

  engine::Ref<engine::ui::RectTransform> _titleTextRectTr;
  std::vector<int> _correctList;
  std::vector<int> _touchList;
  int _wrongCount = 0;
  PopupCallback _successCallback;
  std::string _contents;
  std::string _yellow;
  std::string _green;
  std::string _blue;
};

}  // namespace Pavix::Module::Popup
