/*
 * Connects the UI to an engine: it gives the component types and their members string names in the
 * type registry, and puts UiSystem's work into the frame. The enum tables come first, then one
 * registration function per group of components, which RegisterUiTypes calls in turn. InstallUi
 * installs the text part, creates the service, adds its two systems and finally registers the
 * types. Two kinds of entry matter throughout: a Field names the data member itself, while a
 * Property goes through a getter and a setter, so a write can also run the component's own code.
 */
#include "engine/ui/install.h"

#include "engine/core/engine.h"
#include "engine/core/field_codecs.h"
#include "engine/text/install.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget_types.h"
#include "engine/ui/world_text.h"

// These tables stand at global scope, hence the full names, and ahead of the functions that
// register members of the enum types. The string is written apart from the enumerator, so renaming
// one leaves the other as it was, and a new enumerator needs its own entry.
QV_ENUM_NAMES(engine::ui::CanvasScaler::ScaleMode,
              {"ConstantPixelSize", engine::ui::CanvasScaler::ScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize},
              {"ConstantPhysicalSize", engine::ui::CanvasScaler::ScaleMode::ConstantPhysicalSize});
QV_ENUM_NAMES(engine::ui::CanvasScaler::ScreenMatchMode,
              {"MatchWidthOrHeight", engine::ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
              {"Expand", engine::ui::CanvasScaler::ScreenMatchMode::Expand},
              {"Shrink", engine::ui::CanvasScaler::ScreenMatchMode::Shrink});
QV_ENUM_NAMES(engine::ui::ContentSizeFitter::FitMode,
              {"Unconstrained", engine::ui::ContentSizeFitter::FitMode::Unconstrained},
              {"MinSize", engine::ui::ContentSizeFitter::FitMode::MinSize},
              {"PreferredSize", engine::ui::ContentSizeFitter::FitMode::PreferredSize});
// The text enums belong to engine::text but are given their names here, next to the registration
// of the UI components that use them.
QV_ENUM_NAMES(engine::text::TextAnchor, {"UpperLeft", engine::text::TextAnchor::UpperLeft},
              {"UpperCenter", engine::text::TextAnchor::UpperCenter}, {"UpperRight", engine::text::TextAnchor::UpperRight},
              {"MiddleLeft", engine::text::TextAnchor::MiddleLeft}, {"MiddleCenter", engine::text::TextAnchor::MiddleCenter},
              {"MiddleRight", engine::text::TextAnchor::MiddleRight}, {"LowerLeft", engine::text::TextAnchor::LowerLeft},
              {"LowerCenter", engine::text::TextAnchor::LowerCenter}, {"LowerRight", engine::text::TextAnchor::LowerRight});
QV_ENUM_NAMES(engine::text::FontStyle, {"Normal", engine::text::FontStyle::Normal}, {"Bold", engine::text::FontStyle::Bold},
              {"Italic", engine::text::FontStyle::Italic}, {"BoldAndItalic", engine::text::FontStyle::BoldAndItalic});
QV_ENUM_NAMES(engine::text::HorizontalWrapMode, {"Wrap", engine::text::HorizontalWrapMode::Wrap},
              {"Overflow", engine::text::HorizontalWrapMode::Overflow});
// "Overflow" also occurs in the table above. The two do not clash, because a table belongs to the
// enum type given as its first argument.
QV_ENUM_NAMES(engine::text::VerticalWrapMode, {"Truncate", engine::text::VerticalWrapMode::Truncate},
              {"Overflow", engine::text::VerticalWrapMode::Overflow});

namespace engine::ui {
namespace {

// Registers what decides where things are and whether they can be reached: rectangles, canvases,
// groups and masks, along with the event system.
void RegisterPlacement(TypeRegistry& r) {
  // The members of RectTransform are registered as properties without exception, so a write by
  // name takes the same setter as a call from code, such as those PlaceChild makes in the layout
  // groups.
  r.Add<RectTransform>("RectTransform")
      .Base<Transform>()
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax);
  // The canvas's own settings are plain fields, while the two sorting values come from its
  // Renderer base. A pointer such as &Renderer::sortingOrder has Renderer as its class, even when
  // reached for a derived type; the casts turn it into a pointer to a member of Canvas, the type
  // being registered. A further member inherited from Renderer would need the same form.
  r.Add<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
      .Property("sortingOrder", static_cast<int (Canvas::*)() const>(&Renderer::sortingOrder),
                static_cast<void (Canvas::*)(int)>(&Renderer::SetSortingOrder))
      .Property("sortingLayerName", static_cast<std::string (Canvas::*)() const>(&Renderer::sortingLayerName),
                static_cast<void (Canvas::*)(std::string)>(&Renderer::SetSortingLayerName));
  // Plain fields throughout: a write stores the value and runs no code of the scaler. Its
  // referencePixelsPerUnit is a separate member from the canvas's one of the same name, so setting
  // one does not set the other.
  r.Add<CanvasScaler>("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
  // A write to these fields runs no code of the group either, so a new alpha or interactable value
  // is noticed only by code that reads it afterwards.
  r.Add<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  r.Add<RectMask2D>("RectMask2D").Field("padding", &RectMask2D::padding);
  r.Add<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

// Graphic is added ahead of Image, RawImage and Text, which name it as their base. Its colour,
// raycastTarget and material are listed once there and not repeated under the three.
void RegisterGraphics(TypeRegistry& r) {
  r.Add<Graphic>("Graphic")
      .Property("color", &Graphic::color, &Graphic::SetColor)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Field("material", &Graphic::material);
  // The meaning of fillOrigin depends on fillMethod, so the two should be set together. By the
  // origin enums of image_geometry.h, the value 1 is Right for Horizontal, Top for Vertical,
  // TopLeft for Radial90, Left for Radial180 and Right for Radial360. SetNativeSize is registered
  // as a method: it is an action to call by name and holds no value.
  r.Add<Image>("Image")
      .Base<Graphic>()
      .Property("sprite", &Image::sprite, &Image::SetSprite)
      .Property("type", &Image::type, &Image::SetType)
      .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
      .Property("fillCenter", &Image::fillCenter, &Image::SetFillCenter)
      .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
      .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
      .Property("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier, &Image::SetPixelsPerUnitMultiplier)
      .Method("SetNativeSize", &Image::SetNativeSize);
  // Both members have setters, as with Image; RawImage takes a texture and a rectangle of it
  // directly, without a sprite.
  r.Add<RawImage>("RawImage")
      .Base<Graphic>()
      .Property("texture", &RawImage::texture, &RawImage::SetTexture)
      .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
  // A Text that serves as an InputField's textComponent does not keep the text and supportRichText
  // written here: the field's Start sets both again, the first from its own string and the second
  // to false.
  r.Add<Text>("Text")
      .Base<Graphic>()
      .Property("text", &Text::text, &Text::SetText)
      .Property("font", &Text::font, &Text::SetFont)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Property("fontStyle", &Text::fontStyle, &Text::SetFontStyle)
      .Property("alignment", &Text::alignment, &Text::SetAlignment)
      .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
      .Property("supportRichText", &Text::supportRichText, &Text::SetSupportRichText)
      .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
      .Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow);
}

// WorldText does not name Graphic as its base, so it lists its own colour, as a field. Its names
// differ from those of Text in places, richText against supportRichText and wrap against
// horizontalOverflow, so settings cannot be carried from one to the other by name alone. The
// sorting entries need casts for the same reason as in Canvas.
void RegisterWorldText(TypeRegistry& r) {
  r.Add<WorldText>("WorldText")
      .Field("text", &WorldText::text)
      .Field("font", &WorldText::font)
      .Field("fontSize", &WorldText::fontSize)
      .Field("color", &WorldText::color)
      .Field("alignment", &WorldText::alignment)
      .Field("lineSpacing", &WorldText::lineSpacing)
      .Field("richText", &WorldText::richText)
      .Field("wrap", &WorldText::wrap)
      .Field("size", &WorldText::size)
      .Field("pivot", &WorldText::pivot)
      .Field("pixelsPerUnit", &WorldText::pixelsPerUnit)
      .Property("sortingOrder", static_cast<int (WorldText::*)() const>(&Renderer::sortingOrder),
                static_cast<void (WorldText::*)(int)>(&Renderer::SetSortingOrder))
      .Property("sortingLayerName", static_cast<std::string (WorldText::*)() const>(&Renderer::sortingLayerName),
                static_cast<void (WorldText::*)(std::string)>(&Renderer::SetSortingLayerName));
}

// The settings are registered once, on the shared base, and the two concrete groups add only their
// type names. Direction is not among the fields: it comes with the choice of the horizontal or the
// vertical type. A setting added to the shared class belongs in this list to reach both.
void RegisterGroups(TypeRegistry& r) {
  using G = HorizontalOrVerticalLayoutGroup;
  r.Add<G>("HorizontalOrVerticalLayoutGroup")
      .Field("padding", &G::padding)
      .Field("spacing", &G::spacing)
      .Field("childAlignment", &G::childAlignment)
      .Field("reverseArrangement", &G::reverseArrangement)
      .Field("childControlWidth", &G::childControlWidth)
      .Field("childControlHeight", &G::childControlHeight)
      .Field("childForceExpandWidth", &G::childForceExpandWidth)
      .Field("childForceExpandHeight", &G::childForceExpandHeight)
      .Field("childScaleWidth", &G::childScaleWidth)
      .Field("childScaleHeight", &G::childScaleHeight);
  r.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<G>();
  r.Add<VerticalLayoutGroup>("VerticalLayoutGroup").Base<G>();
}

void RegisterLayout(TypeRegistry& r) {
  RegisterGroups(r);
  // The two axes are set independently, so one can follow the content while the other stays
  // unconstrained.
  r.Add<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace
}  // namespace engine::ui

namespace engine {

using namespace engine::ui;

// Needs a registry but no engine or service, so the types can be described without running the UI.
// It does not check for an earlier call; the check in InstallUi covers only repeated calls of that
// function. The widget types come last, after the graphics they refer to, such as the Text and
// Graphic of an InputField.
void RegisterUiTypes(TypeRegistry& registry) {
  ui::RegisterPlacement(registry);
  ui::RegisterGraphics(registry);
  ui::RegisterLayout(registry);
  ui::RegisterWorldText(registry);
  ui::RegisterWidgetTypes(registry);
}

void InstallUi(Engine& engine) {
  // The service doubles as the mark that installation has been done. Without this return, a second
  // call would add both systems again and run events and layout twice a frame.
  if (engine.TryGet<UiSystem>()) return;
  text::InstallText(engine);
  // The two systems below capture this reference, not a copy, so the service has to live as long
  // as they can run.
  UiSystem& ui = engine.AddService<UiSystem>(engine);
  engine.AddSystem(FramePhase::UiEvents, "ui.events", [&ui](float) { ui.ProcessEvents(); });
  // Layout is a separate system from event handling and runs in its own phase, so several changes
  // made before that phase are handled by one pass.
  engine.AddSystem(FramePhase::LateUpdate, "ui.layout", [&ui](float) { ui.RunLayout(); });
  RegisterUiTypes(engine.types());
}

}  // namespace engine
