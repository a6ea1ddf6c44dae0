// Text: a (rich) text drawn in its rectangle with a font by name.
//
// The font defaults to "NotoSans-Regular"; sizes are canvas units and glyphs are
// rasterised at the canvas's scale so they stay sharp. Colour tags replace the
// text colour for their span (their alpha still follows the text colour's, so
// a fade fades them too); size, bold, italic and link tags as in the text part.
// The layout is redone only when the text, its settings or its rectangle
// change; ForceMeshUpdate does it at once (to read links right after SetText).
// As a layout element it asks for the unwrapped width and the height of the
// text wrapped at its current width (so a ContentSizeFitter sizes it to fit).
// The link hit test takes a screen point and the camera that sees the text
// (null: the canvas's own camera, or none for an overlay) and gives the index
// of the link there, whose id GetLinkID returns.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_utility.h"

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  // The font drawn with: the one set, else the default font.
  std::shared_ptr<text::Font> font() const;
  void SetFont(std::shared_ptr<text::Font> f);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s);
  text::FontStyle fontStyle() const { return style_.fontStyle; }
  void SetFontStyle(text::FontStyle s) { style_.fontStyle = s; SetVerticesDirty(); }
  text::TextAnchor alignment() const { return style_.alignment; }
  void SetAlignment(text::TextAnchor a) { style_.alignment = a; SetVerticesDirty(); }
  float lineSpacing() const { return style_.lineSpacing; }
  void SetLineSpacing(float s) { style_.lineSpacing = s; SetVerticesDirty(); }
  bool supportRichText() const { return style_.richText; }
  void SetSupportRichText(bool on) { style_.richText = on; SetVerticesDirty(); }
  text::HorizontalWrapMode horizontalOverflow() const { return style_.horizontalOverflow; }
  void SetHorizontalOverflow(text::HorizontalWrapMode m) { style_.horizontalOverflow = m; SetVerticesDirty(); }
  text::VerticalWrapMode verticalOverflow() const { return style_.verticalOverflow; }
  void SetVerticalOverflow(text::VerticalWrapMode m) { style_.verticalOverflow = m; SetVerticesDirty(); }

  float preferredWidth() const override;
  float preferredHeight() const override;

  // Lays the text out now; the layout (glyphs, lines, carets, links) in local space.
  void ForceMeshUpdate();
  const text::TextLayout& layout();

  int FindIntersectingLink(Vector2 screenPosition, const Camera* camera = nullptr);
  std::string GetLinkID(int index);

  void Draw(UiDrawContext& ctx) override;

 protected:
  void PopulateMesh(UiMesh&) override {}

 private:
  text::TextSettings Settings() const;
  text::Font* ResolvedFont() const;
  bool LayoutCurrent() const;

  std::string text_;
  std::shared_ptr<text::Font> font_;
  mutable std::shared_ptr<text::Font> defaultFont_;
  int fontSize_ = 14;
  text::TextSettings style_;
  // The laid-out state and what it was made from.
  text::TextLayout layout_;
  text::TextSettings layoutSettings_;
  std::string layoutText_;
  Rect layoutRect_{};
  bool layoutValid_ = false;
  std::vector<std::pair<int, UiMesh>> pageMeshes_;
  Color meshColor_;
  bool meshValid_ = false;
};

}  // namespace engine::ui
