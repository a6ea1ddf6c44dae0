#include "game/frame/dev/text_ellipsis.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"

void TextEllipsis::Start() { textUI = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>()); }

void TextEllipsis::Update() {
  engine::ui::Text* text = textUI.Get();
  if (!text) return;
  // The shortest form that reads back as the same float ("123.5", not "123.500000").
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, text->preferredWidth()).ptr;
  engine::Log(std::string(buf, end));
}
