/*
 * Lays out a string and draws it as one mesh per glyph atlas page, redoing only what is out of
 * date. The layout is cached with the text, rectangle and settings it was made from, and
 * LayoutCurrent compares these with the present ones whenever the layout is needed. The meshes are
 * cached separately with their colour, so a colour change rebuilds them without a new layout.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/text/install.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// Colour is left out, as it affects the meshes but not the layout. Fonts are compared by pointer.
bool SameSettings(const text::TextSettings& a, const text::TextSettings& b) {
  return a.font == b.font && a.fontSize == b.fontSize && a.fontStyle == b.fontStyle && a.alignment == b.alignment &&
         a.lineSpacing == b.lineSpacing && a.richText == b.richText && a.horizontalOverflow == b.horizontalOverflow &&
         a.verticalOverflow == b.verticalOverflow && a.pixelsPerUnit == b.pixelsPerUnit;
}

}  // namespace

Text::Text() { style_.fontSize = static_cast<float>(fontSize_); }

void Text::SetText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  SetVerticesDirty();
}

void Text::SetFont(std::shared_ptr<text::Font> f) {
  font_ = std::move(f);
  SetVerticesDirty();
}

void Text::SetFontSize(int s) {
  fontSize_ = std::max(0, s);
  SetVerticesDirty();
}

std::shared_ptr<text::Font> Text::font() const {
  // Called for its side effect: it fills defaultFont_ when no font is set.
  ResolvedFont();
  return font_ ? font_ : defaultFont_;
}

text::Font* Text::ResolvedFont() const {
  if (font_) return font_.get();
  if (!defaultFont_) {
    Engine* e = Engine::Current();
    text::TextService* ts = e ? e->TryGet<text::TextService>() : nullptr;
    // Kept once found, so a text service that appears later doesn't replace it; a null result is
    // tried again on the next call.
    defaultFont_ = ts ? ts->DefaultFont() : text::Font::FromSystem(text::kDefaultFontName);
  }
  return defaultFont_.get();
}

text::TextSettings Text::Settings() const {
  text::TextSettings s = style_;
  s.font = ResolvedFont();
  s.fontSize = static_cast<float>(fontSize_);
  s.color = Color::White();  // colours are applied per glyph when the mesh is built
  const Canvas* c = canvas();
  // Limits the glyph resolution on extreme canvas scales: 0.1 becomes 0.25 and 20 becomes 8.
  s.pixelsPerUnit = std::clamp(c ? c->scaleFactor() : 1.0f, 0.25f, 8.0f);
  return s;
}

bool Text::LayoutCurrent() const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  // Comparing values catches a resized rectangle or a new canvas scale, which pass through no
  // setter here.
  return layoutValid_ && layoutText_ == text_ && r == layoutRect_ && SameSettings(layoutSettings_, Settings());
}

void Text::ForceMeshUpdate() {
  const RectTransform* rt = rectTransform();
  layoutSettings_ = Settings();
  layoutText_ = text_;
  layoutRect_ = rt ? rt->rect() : Rect{};
  layout_ = text::LayoutText(layoutSettings_, layoutText_, layoutRect_);
  layoutValid_ = true;
  // The meshes were built from the old layout, so Draw must build them again.
  meshValid_ = false;
}

const text::TextLayout& Text::layout() {
  if (!LayoutCurrent()) ForceMeshUpdate();
  return layout_;
}

float Text::preferredWidth() const {
  return text::PreferredWidth(Settings(), text_);
}

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  // Depends on the present width, so set the width before asking for the height.
  return text::PreferredHeight(Settings(), text_, rt ? rt->rect().width : 0.0f);
}

int Text::FindIntersectingLink(Vector2 screen, const Camera* camera) {
  const RectTransform* rt = rectTransform();
  const Canvas* c = canvas();
  if (!rt || !c) return -1;
  Vector2 local;
  if (!c->ScreenToLocal(*rt, screen, local, camera)) return -1;
  // Going through layout() tests the point against the current text, even before it has been
  // drawn.
  return text::FindLink(layout(), local);
}

std::string Text::GetLinkID(int index) {
  const auto& links = layout().links;
  return index >= 0 && index < static_cast<int>(links.size()) ? links[index].id : std::string();
}

void Text::Draw(UiDrawContext& ctx) {
  if (!LayoutCurrent()) ForceMeshUpdate();
  if (!meshValid_ || !(meshColor_ == color_)) {
    pageMeshes_ = GlyphMeshes(layout_, layoutSettings_.font ? layoutSettings_.font->atlas().pageSize() : 1, color_);
    meshColor_ = color_;
    meshValid_ = true;
  }
  UiSystem* ui = UiSystem::Current();
  // defaultFont_ is already filled here, because LayoutCurrent or ForceMeshUpdate has resolved the
  // font through Settings.
  std::shared_ptr<text::Font> font = font_ ? font_ : defaultFont_;
  if (!ui || !font) return;
  // White, because color_ is already built into the meshes.
  for (auto& [page, mesh] : pageMeshes_) Emit(ctx, mesh, ui->GlyphPage(font, page), Color::White());
}

}  // namespace engine::ui
