// TMProHyperLink: opens the links of a rich text (<link="address">...</link>)
// in the native web view.
//
// Sits on the object of a UI Text, which must be a raycast target to receive the
// click. At Start it takes that Text and the main camera. A click looks for the
// link under the current pointer position as that camera sees it; over a link,
// its id (the address) goes to the native bridge's OpenWebView. Only http and
// https addresses with a host are handed on; any other scheme ("javascript:",
// "file:", "intent:") is refused with a log line. SetMessage sets the text and
// lays it out at once, so the link areas are current for the next click.
// Main thread only (UiEvents phase).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"

class TMProHyperLink : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  engine::Ref<engine::ui::Canvas> canvas;  // kept for the scene data; the hit test does not need it

  void Start() override;
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  void SetMessage(const std::string& message);

  // The address of the link at `screen`, or "" over no link.
  std::string LinkAt(engine::Vector2 screen);

 private:
  engine::ui::Text* TextComponent();

  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::Camera> _camera;
};
