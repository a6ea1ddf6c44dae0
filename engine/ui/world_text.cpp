/*
 * Lays out a text in a box on the object's local plane, draws it for a view and finds the link
 * under a screen point. Drawing and both link calls go through layout(), which builds its settings
 * from the public members and lays out again only if they differ from the last ones used.
 */
#include "engine/ui/world_text.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/text/install.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

// Stores the default font in the font member when none is set. If no text service is found the
// font stays null, and the next call tries again.
text::TextSettings WorldText::Settings() {
  if (!font) {
    Engine* e = Engine::Current();
    text::TextService* ts = e ? e->TryGet<text::TextService>() : nullptr;
    if (ts) font = ts->DefaultFont();
  }
  text::TextSettings s;
  s.font = font.get();
  s.fontSize = fontSize;
  s.alignment = alignment;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  s.horizontalOverflow = wrap ? text::HorizontalWrapMode::Wrap : text::HorizontalWrapMode::Overflow;
  s.verticalOverflow = text::VerticalWrapMode::Overflow;
  s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return s;
}

const text::TextLayout& WorldText::layout() {
  const text::TextSettings s = Settings();
  const Rect b = box();
  // A new layout input must be compared here too, or changing it would leave the old layout in
  // use. Colour and transform are left out because they are applied when drawing.
  const bool same = laid_ && laidText_ == text && laidBox_ == b && laidSettings_.font == s.font &&
                    laidSettings_.fontSize == s.fontSize && laidSettings_.alignment == s.alignment &&
                    laidSettings_.lineSpacing == s.lineSpacing && laidSettings_.richText == s.richText &&
                    laidSettings_.horizontalOverflow == s.horizontalOverflow && laidSettings_.pixelsPerUnit == s.pixelsPerUnit;
  if (!same) {
    layout_ = text::LayoutText(s, text, b);
    laidText_ = text;
    laidSettings_ = s;
    laidBox_ = b;
    laid_ = true;
  }
  return layout_;
}

// Returns -1 without a camera, or when the ray runs along the text's plane or meets it behind its
// origin.
int WorldText::FindIntersectingLink(Vector2 screen, const Camera* camera) {
  if (!camera) return -1;
  const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
  const Vector3 normal = transform()->rotation() * Vector3{0, 0, 1};
  const float denom = Vector3::Dot(ray.direction, normal);
  if (std::fabs(denom) < 1e-6f) return -1;
  // Distance along the ray to the plane: from z -10 along +z to a text at z 0, denom is 1 and t is
  // 10.
  const float t = Vector3::Dot(transform()->position() - ray.origin, normal) / denom;
  if (t < 0) return -1;
  const Vector3 local = transform()->InverseTransformPoint(ray.GetPoint(t));
  return text::FindLink(layout(), {local.x, local.y});
}

// An index out of range, including the -1 for no link, gives an empty string.
std::string WorldText::GetLinkID(int index) {
  const auto& links = layout().links;
  return index >= 0 && index < static_cast<int>(links.size()) ? links[index].id : std::string();
}

void WorldText::AppendDraws(const RenderView& view, DrawList& out) {
  // Must run before the font check, since it may fill in the default font.
  const text::TextLayout& l = layout();
  UiSystem* ui = UiSystem::Current();
  if (!ui || !font || l.glyphs.empty()) return;
  const Matrix4x4 toWorld = transform()->localToWorldMatrix();
  for (auto& [page, mesh] : GlyphMeshes(l, font->atlas().pageSize(), color))
    EmitMesh(view, out, mesh, {&toWorld, ui->GlyphPage(font, page), Color::White(), nullptr, false, {}});
}

}  // namespace engine::ui
