/*
 * Turns JSON recipes into sprites by evaluating a signed distance at every pixel centre.
 * ParseSpriteRecipe replaces bad fields with usable values and bounds the size; DrawSpriteRecipe
 * turns distances into fill, outline and edge coverage; MakeRecipeSprite wraps the texture. Only
 * the parser bounds the size, so a recipe filled in by hand must already have sides of at least 1.
 * The label painter is the one piece of shared state, guarded by a mutex.
 */
#include "engine/render/placeholder_recipe.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

// Element i of an array as a finite float; `def` for anything else.
float At(const nlohmann::json& a, size_t i, float def) {
  return a.is_array() && i < a.size() ? JsonToFloat(a[i]).value_or(def) : def;
}

std::mutex& PainterMutex() {
  static std::mutex m;
  return m;
}
// Hold PainterMutex() while touching the returned reference. As a function-local static it exists
// by its first use, even during static initialisation.
LabelPainter& Painter() {
  static LabelPainter p;
  return p;
}

Color ReadColor(const nlohmann::json& j, const char* key, Color def, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  Color c = def;
  if (it->is_string()) {
    if (!ParseHtmlColor(it->get<std::string>(), c)) LogWarning("RENDER: bad colour \"" + std::string(key) + "\" in " + where);
  } else if (it->is_array() && it->size() >= 3) {
    // A missing alpha means opaque, not the default's alpha: an outline of [1, 0, 0] is solid red
    // although the default outline is transparent. Other unusable elements take the default's
    // channel without a warning.
    c = {At(*it, 0, def.r), At(*it, 1, def.g), At(*it, 2, def.b), At(*it, 3, 1.0f)};
  } else {
    LogWarning("RENDER: bad colour \"" + std::string(key) + "\" in " + where);
  }
  return c;
}

float ReadFloat(const nlohmann::json& j, const char* key, float def, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  std::optional<float> f = JsonToFloat(*it);
  if (!f) { LogWarning("RENDER: \"" + std::string(key) + "\" must be a number in " + where); return def; }
  return *f;
}

RecipeShape ParseShape(const std::string& s, const std::string& where) {
  if (s == "rectangle" || s == "rect") return RecipeShape::Rectangle;
  if (s == "rounded" || s == "rounded_rectangle" || s == "roundedRectangle") return RecipeShape::Rounded;
  if (s == "circle") return RecipeShape::Circle;
  if (s == "ellipse") return RecipeShape::Ellipse;
  if (s == "star") return RecipeShape::Star;
  if (s == "heart") return RecipeShape::Heart;
  LogWarning("RENDER: unknown shape \"" + s + "\" in " + where + "; drawing a rectangle");
  return RecipeShape::Rectangle;
}

// Signed distance to a closed polygon in pixels (negative inside).
float PolygonDistance(const std::vector<Vector2>& poly, Vector2 p) {
  float best = 1e30f;
  bool inside = false;
  // j trails i and starts at the last vertex, so the closing edge is covered without repeating the
  // first point.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vector2 a = poly[j], b = poly[i], e = b - a, w = p - a;
    // Clamping keeps the nearest point on the segment: on an edge from 0 to 10, a point at 12
    // gives t = 1, not 1.2. The lower bound on the divisor covers repeated vertices.
    float t = Mathf::Clamp01(Vector2::Dot(w, e) / std::max(1e-12f, Vector2::Dot(e, e)));
    best = std::min(best, (w - e * t).SqrMagnitude());
    // Even-odd rule: each edge crossed by a ray towards +x flips the side. The half-open y test
    // counts a shared vertex once and rules out horizontal edges, so the division never sees b.y
    // == a.y.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
  }
  float d = std::sqrt(best);
  return inside ? -d : d;
}

// Fits unit-space points into the w x h box (1 px margin).
std::vector<Vector2> FitPolygon(std::vector<Vector2> pts, int w, int h) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& p : pts) { x0 = std::min(x0, p.x); y0 = std::min(y0, p.y); x1 = std::max(x1, p.x); y1 = std::max(y1, p.y); }
  // Each axis has its own scale, so the outline stretches to fill the box. At w = 100 the points
  // span x = 1 to 99.
  float sx = (w - 2.0f) / std::max(1e-6f, x1 - x0), sy = (h - 2.0f) / std::max(1e-6f, y1 - y0);
  for (auto& p : pts) p = {1.0f + (p.x - x0) * sx, 1.0f + (p.y - y0) * sy};
  return pts;
}

std::vector<Vector2> StarPolygon(int w, int h) {
  std::vector<Vector2> pts;
  // Ten points 36 degrees apart alternate between tips (radius 1) and notches (0.42), starting
  // with a tip at +y.
  for (int k = 0; k < 10; ++k) {
    float a = Mathf::PI * 0.5f + k * Mathf::PI / 5.0f;
    float r = (k % 2 == 0) ? 1.0f : 0.42f;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return FitPolygon(pts, w, h);
}

std::vector<Vector2> HeartPolygon(int w, int h) {
  std::vector<Vector2> pts;
  // One full turn of a parametric curve: t = 0 gives the notch at (0, 5), t = pi the bottom tip at
  // (0, -17). The sizes don't matter, as FitPolygon rescales them.
  for (int k = 0; k < 96; ++k) {
    float t = 2.0f * Mathf::PI * k / 96.0f;
    float s = std::sin(t);
    pts.push_back({16.0f * s * s * s, 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t)});
  }
  return FitPolygon(pts, w, h);
}

// Holds a reference, so the recipe must outlive it. For stars and hearts `poly` must be filled
// before Distance is called; an empty one puts every point far outside and the shape comes out
// blank.
struct ShapeSdf {
  const SpriteRecipe& r;
  std::vector<Vector2> poly;
  float Distance(Vector2 p) const {
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    Vector2 c{p.x - hw, p.y - hh};
    switch (r.shape) {
      case RecipeShape::Rectangle: {
        float dx = std::fabs(c.x) - hw, dy = std::fabs(c.y) - hh;
        // The first term is the negative distance to the nearest side when inside, the second the
        // distance to the box when outside; one of them is zero. The centre of a 100 x 50 box
        // gives -25.
        return std::min(std::max(dx, dy), 0.0f) + Vector2(std::max(dx, 0.0f), std::max(dy, 0.0f)).Magnitude();
      }
      case RecipeShape::Rounded: {
        // A radius above half the shorter side would turn the inner box inside out: in 200 x 120,
        // a radius of 80 becomes 60. The box is shrunk by the radius and the distance then grown
        // back by it, which rounds the corners.
        float rad = std::clamp(r.radius, 0.0f, std::min(hw, hh));
        float dx = std::fabs(c.x) - hw + rad, dy = std::fabs(c.y) - hh + rad;
        return std::min(std::max(dx, dy), 0.0f) + Vector2(std::max(dx, 0.0f), std::max(dy, 0.0f)).Magnitude() - rad;
      }
      case RecipeShape::Circle: return c.Magnitude() - std::min(hw, hh);
      case RecipeShape::Ellipse: {
        // k is 1 on the edge, but scaling by the shorter half-axis only approximates the distance.
        // In 200 x 100, a point 10 px beyond the long end has k = 1.1 and yields 5, so edges are
        // softer there.
        float k = Vector2(c.x / hw, c.y / hh).Magnitude();
        return (k - 1.0f) * std::min(hw, hh);
      }
      case RecipeShape::Star:
      case RecipeShape::Heart: return PolygonDistance(poly, p);
    }
    return 0.0f;
  }
};

}  // namespace

SpriteRecipe ParseSpriteRecipe(const nlohmann::json& j, const std::string& where) {
  SpriteRecipe r;
  if (!j.is_object()) {
    LogWarning("RENDER: sprite recipe " + where + " is not a JSON object; drawing the defaults");
    return r;
  }
  if (auto it = j.find("shape"); it != j.end()) {
    if (it->is_string()) r.shape = ParseShape(it->get<std::string>(), where);
    else LogWarning("RENDER: \"shape\" must be a string in " + where);
  }
  if (auto it = j.find("size"); it != j.end()) {
    if (it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
      // Clamped before rounding, so a huge or non-finite size cannot overflow the int.
      auto side = [](const nlohmann::json& v) {
        double d = v.get<double>();
        // The limits lie outside the valid range on purpose, so the check below still warns: 1e20
        // becomes 1000000, then 4096. NaN becomes 0, then 1.
        return std::isnan(d) ? 0 : static_cast<int>(std::lround(std::clamp(d, -1.0, 1e6)));
      };
      r.width = side((*it)[0]);
      r.height = side((*it)[1]);
    } else {
      LogWarning("RENDER: \"size\" must be [width, height] in " + where);
    }
  }
  if (r.width < 1 || r.height < 1 || r.width > 4096 || r.height > 4096) {
    LogWarning("RENDER: size " + std::to_string(r.width) + " x " + std::to_string(r.height) + " out of range in " + where);
    r.width = std::clamp(r.width, 1, 4096);
    r.height = std::clamp(r.height, 1, 4096);
  }
  r.fill = ReadColor(j, "fill", r.fill, where);
  r.outline = ReadColor(j, "outline", r.outline, where);
  // Naming an outline colour without a width gives 3 px; without either there is no outline.
  // Negative widths count as 0.
  r.outlineWidth = std::max(0.0f, ReadFloat(j, "outlineWidth", j.contains("outline") ? 3.0f : 0.0f, where));
  r.radius = ReadFloat(j, "radius", r.radius, where);
  if (auto it = j.find("label"); it != j.end() && it->is_string()) r.label = it->get<std::string>();
  if (auto it = j.find("pivot"); it != j.end() && it->is_array())
    r.pivot = {At(*it, 0, 0.5f), At(*it, 1, 0.5f)};
  r.pixelsPerUnit = ReadFloat(j, "pixelsPerUnit", 100.0f, where);
  if (!(r.pixelsPerUnit > 0)) r.pixelsPerUnit = 100.0f;
  if (auto it = j.find("border"); it != j.end() && it->is_array())
    r.border = {At(*it, 0, 0), At(*it, 1, 0), At(*it, 2, 0), At(*it, 3, 0)};
  return r;
}

std::shared_ptr<Texture2D> DrawSpriteRecipe(const SpriteRecipe& r) {
  auto tex = std::make_shared<Texture2D>(r.width, r.height);
  ShapeSdf sdf{r, {}};
  // These polygons are in pixel coordinates, so Distance measures them from `p` and not from the
  // centred point.
  if (r.shape == RecipeShape::Star) sdf.poly = StarPolygon(r.width, r.height);
  if (r.shape == RecipeShape::Heart) sdf.poly = HeartPolygon(r.width, r.height);
  std::vector<Color> px(static_cast<size_t>(r.width) * r.height);
  const float ow = r.outlineWidth;
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      float d = sdf.Distance({x + 0.5f, y + 0.5f});
      // The edge passes through half coverage: d = -0.5 is full, 0 is half, 0.5 is empty.
      float shape = Mathf::Clamp01(0.5f - d);          // anti-aliased coverage of the whole shape
      // The same ramp moved inwards by the outline width, so the outline lies inside the shape and
      // does not enlarge it. At width 4, d = -3.5 is all outline, -4 an even mix and -4.5 all
      // fill.
      float inner = ow > 0 ? Mathf::Clamp01(0.5f - (d + ow)) : 1.0f;  // coverage of the fill inside the outline
      Color c = ow > 0 ? Color::Lerp(r.outline, r.fill, inner) : r.fill;
      c.a *= shape;
      px[static_cast<size_t>(y) * r.width + x] = c;
    }
  }
  // Must come before the painter, which draws over these pixels; Apply follows once both are done.
  tex->SetPixels(px);
  if (!r.label.empty()) {
    LabelPainter painter;
    {
      // Copied under the lock but called outside it, so slow text drawing blocks nobody and a
      // painter may itself call SetRecipeLabelPainter without deadlock.
      std::lock_guard lock(PainterMutex());
      painter = Painter();
    }
    if (painter) {
      Color ink = ow > 0 ? r.outline : Color{0.1f, 0.1f, 0.1f, 1.0f};
      // Forced opaque so the label stays visible when the outline colour is transparent.
      ink.a = 1.0f;
      painter(*tex, r.label, ink);
    }
  }
  tex->Apply();
  return tex;
}

std::shared_ptr<Sprite> MakeRecipeSprite(const SpriteRecipe& r, const std::string& name) {
  auto tex = DrawSpriteRecipe(r);
  tex->SetName(name);
  auto s = Sprite::Create(tex, {0, 0, static_cast<float>(r.width), static_cast<float>(r.height)}, r.pivot, r.pixelsPerUnit,
                          0, SpriteMeshType::FullRect, r.border);
  // Creation can yield null, which is passed on to the caller.
  if (s) s->SetName(name);
  return s;
}

void SetRecipeLabelPainter(LabelPainter painter) {
  std::lock_guard lock(PainterMutex());
  // Affects later draws only; textures already made keep their pixels. An empty function turns
  // labels off.
  Painter() = std::move(painter);
}

}  // namespace engine
