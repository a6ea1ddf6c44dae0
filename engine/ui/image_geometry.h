// Image geometry: the meshes of the image types, as pure functions of the
// rectangle, the sprite's part of its texture and the fill settings. Texture
// coordinates follow position linearly inside each piece, so any piece can be
// drawn by mapping its texture region onto it. Sizes in canvas units; sprite
// borders and sizes in pixels, turned into units by `pixelsPerUnit` (sprite
// pixels per canvas unit).
#pragma once

#include "engine/core/math.h"
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

struct SpriteGeometry {
  Rect uv{0, 0, 1, 1};  // the sprite's part of the texture, 0..1
  Vector2 size{0, 0};   // the sprite's size in pixels
  Vector4 border{};     // pixels: left, bottom, right, top
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

struct FillSettings {
  FillMethod method = FillMethod::Radial360;
  int origin = 0;       // the origin enum of the method, as its integer
  float amount = 1.0f;  // 0..1
  bool clockwise = true;
};

// The largest rectangle of the sprite's aspect inside `rect`, placed by `pivot`.
Rect PreserveAspect(const Rect& rect, Vector2 spriteSize, Vector2 pivot);
void BuildSimple(UiMesh& mesh, const Rect& rect, const SpriteGeometry& sprite, Color color);
// Nine pieces; borders shrink evenly when the rectangle is smaller than they are.
void BuildSliced(UiMesh& mesh, const Rect& rect, const SpriteGeometry& sprite, Color color, float pixelsPerUnit, bool fillCenter);
// The sprite repeated at its own size from the bottom-left corner, cut at the far edges.
void BuildTiled(UiMesh& mesh, const Rect& rect, const SpriteGeometry& sprite, Color color, float pixelsPerUnit);
void BuildFilled(UiMesh& mesh, const Rect& rect, const SpriteGeometry& sprite, Color color, const FillSettings& fill);

}  // namespace engine::ui
