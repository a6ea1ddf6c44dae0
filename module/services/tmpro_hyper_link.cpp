/*
 * Takes a click from pointer position to web view: the text's hit test yields a link index, the
 * index yields the address, and the address must pass the opener's check before the native bridge
 * gets it.
 */
#include "module/services/tmpro_hyper_link.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/device/url_opener.h"
#include "engine/input/input.h"
#include "module/native/native_manager.h"

void TMProHyperLink::Start() {
  _text = engine::Ref<engine::ui::Text>(gameObject()->GetComponent<engine::ui::Text>());
  _camera = engine::Ref<engine::Camera>(engine::Camera::main());
  if (!_text) engine::LogWarning("SERVICES: TMProHyperLink on \"" + gameObject()->name() + "\" has no Text");
}

engine::ui::Text* TMProHyperLink::TextComponent() {
  // Looks again while the reference is empty, so SetMessage and LinkAt also work before Start has
  // run.
  if (!_text) _text = engine::Ref<engine::ui::Text>(gameObject()->GetComponent<engine::ui::Text>());
  return _text.Get();
}

std::string TMProHyperLink::LinkAt(engine::Vector2 screen) {
  engine::ui::Text* text = TextComponent();
  if (!text) return {};
  // The camera is the one Start took; unlike the text, it is not looked up again.
  return text->GetLinkID(text->FindIntersectingLink(screen, _camera.Get()));
}

void TMProHyperLink::OnPointerClick(engine::ui::PointerEventData&) {
  // The position comes from the input state, not from the event data, which goes unused.
  const engine::Vector3 pointer = engine::Input::mousePosition();
  const std::string link = LinkAt({pointer.x, pointer.y});
  if (link.empty()) return;
  if (!engine::UrlOpener::IsAllowed(link)) {
    engine::LogWarning("SERVICES: link refused (only http and https open): \"" + link + "\"");
    return;
  }
  Pavix::Module::Native::NativeManager::NativeBridge()->OpenWebView(link);
}

void TMProHyperLink::SetMessage(const std::string& message) {
  engine::ui::Text* text = TextComponent();
  if (!text) return;
  text->SetText(message);
  text->ForceMeshUpdate();
}
