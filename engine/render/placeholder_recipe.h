// Placeholder sprites: a small JSON recipe drawn into a texture at load, so the
// content needs no binary art. "<name>.sprite.json":
//   {"shape": "rounded", "size": [200, 120], "fill": "#ff88aa", "outline": "#552233",
//    "outlineWidth": 4, "radius": 24, "label": "Hair 01",
//    "pivot": [0.5, 0.5], "pixelsPerUnit": 100, "border": [0, 0, 0, 0]}
// Shapes: "rectangle", "rounded" (rounded rectangle, corner `radius` px), "circle"
// (the largest circle in the size), "ellipse", "star" (five points), "heart".
// Colours as "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1. Edges are
// anti-aliased. A missing or wrong field takes its default with one warning; an
// unknown shape draws a rectangle. The size is capped at 4096 px a side. The label
// is drawn when a label painter is set (the text part provides one).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

enum class RecipeShape { Rectangle, Rounded, Circle, Ellipse, Star, Heart };

struct SpriteRecipe {
  RecipeShape shape = RecipeShape::Rectangle;
  int width = 100;
  int height = 100;
  Color fill{1, 1, 1, 1};
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0.0f;
  float radius = 16.0f;
  std::string label;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  Vector4 border;
};

// Reads a recipe; `where` names the file in warnings.
SpriteRecipe ParseSpriteRecipe(const nlohmann::json& j, const std::string& where);
// Draws the shape into a new RGBA32 texture (applied).
std::shared_ptr<Texture2D> DrawSpriteRecipe(const SpriteRecipe& recipe);
std::shared_ptr<Sprite> MakeRecipeSprite(const SpriteRecipe& recipe, const std::string& name);

// Draws `text` centred into `texture` in `color` (CPU pixels; the caller applies).
using LabelPainter = std::function<void(Texture2D& texture, const std::string& text, Color color)>;
// Process-wide; set once at start-up by the part that can draw text.
void SetRecipeLabelPainter(LabelPainter painter);

}  // namespace engine
