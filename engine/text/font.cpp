/*
 * Loads scalable fonts with FreeType and serves glyph images, metrics and kerning on demand. A
 * character is first looked up across the font's own face and its fallbacks, giving a face slot
 * and glyph index; that pair with size and style keys a cache, and a miss draws the glyph into the
 * font's atlas. Faces are opened when first needed, and their current pixel size is shared state,
 * so it is set again before glyphs or kerning are read.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/font_files.h"

namespace engine::text {
namespace {

// One FreeType library for every font alive; freed with the last of them.
struct FtLibrary {
  FT_Library lib = nullptr;
  FtLibrary() {
    if (FT_Init_FreeType(&lib) != 0) {
      lib = nullptr;
      LogError("TEXT: FreeType could not start");
    }
  }
  ~FtLibrary() { if (lib) FT_Done_FreeType(lib); }
};

// The static pointer is weak, so it does not keep the library alive: the fonts do, and a font made
// after the last one is gone starts a new library.
std::shared_ptr<FtLibrary> SharedLibrary() {
  static std::weak_ptr<FtLibrary> weak;
  std::shared_ptr<FtLibrary> lib = weak.lock();
  if (!lib) {
    lib = std::make_shared<FtLibrary>();
    weak = lib;
  }
  return lib;
}

constexpr int kMaxPixelSize = 512;
// Without hinting or embedded bitmaps, glyphs arrive as plain outlines, which the synthetic bold
// and italic below need.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

struct Face {
  std::string path;
  int index = 0;
  FT_Face face = nullptr;
  // Set at the first attempt, so a file that fails is neither opened nor logged again.
  bool tried = false;
  // Pixel size last set on the face; 0 until then.
  int size = 0;
};

// Packs the fields without overlap: slot from bit 48, glyph from 16, size from 2, then italic and
// bold. The size is at most 512, which shifted by two is 2048 and stays below bit 16. Glyph 5 of
// slot 1 at size 32 in bold has 32 * 4 + 1 = 129 in its low 16 bits.
uint64_t GlyphKey(int slot, unsigned glyph, int size, bool bold, bool italic) {
  return (static_cast<uint64_t>(slot) << 48) | (static_cast<uint64_t>(glyph) << 16) |
         (static_cast<uint64_t>(size) << 2) | (bold ? 1u : 0u) | (italic ? 2u : 0u);
}

}  // namespace

struct Font::Impl {
  std::shared_ptr<FtLibrary> lib;
  std::vector<Face> faces;  // [0] is the font's own face
  GlyphAtlas atlas;
  uint64_t version = 0;
  std::unordered_map<char32_t, std::pair<int, unsigned>> charMap;
  std::unordered_map<uint64_t, GlyphMetrics> glyphs;
  std::unordered_map<int, LineMetrics> lines;

  // Faces must be freed before their library. This body runs before the members are destroyed, so
  // lib is still held here.
  ~Impl() {
    for (Face& f : faces)
      if (f.face) FT_Done_Face(f.face);
  }

  // Returns the face, opening it on first use, or null when it cannot be used.
  FT_Face Open(size_t slot) {
    Face& f = faces[slot];
    if (!f.tried && lib && lib->lib) {
      f.tried = true;
      if (FT_New_Face(lib->lib, f.path.c_str(), f.index, &f.face) != 0) {
        f.face = nullptr;
        LogWarning("TEXT: cannot open font file " + f.path);
      } else if (!FT_IS_SCALABLE(f.face)) {
        LogWarning("TEXT: font file is not scalable: " + f.path);
        FT_Done_Face(f.face);
        f.face = nullptr;
      }
    }
    return f.face;
  }

  // Glyphs of several sizes share one face, so the size is switched here when it differs from the
  // last one.
  FT_Face Sized(size_t slot, int px) {
    FT_Face face = Open(slot);
    if (face && faces[slot].size != px) {
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
      faces[slot].size = px;
    }
    return face;
  }

  // The face slot and glyph index that draw a character; the primary face's
  // missing-glyph box when no face has it.
  std::pair<int, unsigned> Lookup(char32_t cp) {
    if (auto it = charMap.find(cp); it != charMap.end()) return it->second;
    std::pair<int, unsigned> found{0, 0};
    for (size_t s = 0; s < faces.size(); ++s) {
      FT_Face face = Open(s);
      if (!face) continue;
      if (FT_UInt gi = FT_Get_Char_Index(face, cp); gi != 0) {
        found = {static_cast<int>(s), gi};
        break;
      }
    }
    // Misses are remembered as well, as slot 0 and glyph 0, so the faces are not searched again
    // for them.
    charMap.emplace(cp, found);
    return found;
  }

  // Draws one glyph and stores it in the atlas. On failure it returns what is known so far:
  // nothing if the glyph does not load, the advance alone if it does not render.
  GlyphMetrics Rasterise(int slot, unsigned gi, int px, bool bold, bool italic) {
    GlyphMetrics m;
    FT_Face face = Sized(static_cast<size_t>(slot), px);
    if (!face || FT_Load_Glyph(face, gi, kLoadFlags) != 0) return m;
    FT_GlyphSlot g = face->glyph;
    // The unhinted advance is in 16.16 fixed point, hence the division by 65536.
    m.advance = static_cast<float>(g->linearHoriAdvance) / 65536.0f;
    if (g->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (bold && !(face->style_flags & FT_STYLE_FLAG_BOLD)) {
        // In 1/64 pixel: size 48 gives 128, two pixels, and sizes up to 24 get the minimum of one.
        // The advance grows by the same amount so that thickened letters do not crowd. A face that
        // is already bold is left as it is.
        const FT_Pos strength = std::max<FT_Pos>(64, static_cast<FT_Pos>(px) * 64 / 24);
        FT_Outline_Embolden(&g->outline, strength);
        m.advance += static_cast<float>(strength) / 64.0f;
      }
      if (italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) {
        // 0x366A / 0x10000 is about 0.21, so a point 10 pixels above the baseline moves about 2
        // pixels right.
        FT_Matrix slant{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
        FT_Outline_Transform(&g->outline, &slant);
      }
    }
    if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0) return m;
    const FT_Bitmap& bmp = g->bitmap;
    m.left = static_cast<float>(g->bitmap_left);
    m.top = static_cast<float>(g->bitmap_top);
    // A space has an empty bitmap: it keeps its advance and takes no atlas room.
    if (bmp.width > 0 && bmp.rows > 0 && bmp.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const int pitch = bmp.pitch;
      const uint8_t* top = pitch >= 0 ? bmp.buffer : bmp.buffer + static_cast<ptrdiff_t>(bmp.rows - 1) * -pitch;
      m.rect = atlas.Add(static_cast<int>(bmp.width), static_cast<int>(bmp.rows), top, pitch >= 0 ? pitch : -pitch);
      if (m.rect.page < 0) LogWarningOnce("TEXT: glyph too large", "TEXT: glyph too large for the atlas at size " + std::to_string(px));
      ++version;
    }
    return m;
  }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::string& path, std::string name, int faceIndex) {
  std::shared_ptr<Font> font(new Font());
  font->impl_->lib = SharedLibrary();
  font->impl_->faces.push_back({path, faceIndex});
  // Opening the main face now makes a bad file fail at load, and gives isBold() the style flags
  // that UseDefaultFallbacks relies on.
  if (!font->impl_->Open(0)) {
    LogError("TEXT: cannot load font \"" + name + "\" from " + path);
    return nullptr;
  }
  font->SetName(std::move(name));
  font->UseDefaultFallbacks();
  return font;
}

std::shared_ptr<Font> Font::FromSystem(std::string_view name) {
  FontFile file = FindSystemFont(name);
  if (!file) {
    LogWarning("TEXT: no font named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return FromFile(file.path, std::string(name), file.faceIndex);
}

bool Font::isBold() const {
  FT_Face f = impl_->faces[0].face;
  return f && (f->style_flags & FT_STYLE_FLAG_BOLD);
}

bool Font::isItalic() const {
  FT_Face f = impl_->faces[0].face;
  return f && (f->style_flags & FT_STYLE_FLAG_ITALIC);
}

void Font::AddFallback(const std::string& path, int faceIndex) {
  for (const Face& f : impl_->faces)
    if (f.path == path && f.index == faceIndex) return;
  impl_->faces.push_back({path, faceIndex});
  // Characters remembered as missing may be in the new face. Cached glyphs stay valid, because
  // faces are only appended and slot numbers do not change.
  impl_->charMap.clear();
}

void Font::UseDefaultFallbacks() {
  const bool bold = isBold();
  // Order matters: the first face that has a character draws it, so the CJK font wins over the
  // Arabic one.
  for (const char* name : {bold ? "NotoSansCJK-Bold" : "NotoSansCJK-Regular",
                           bold ? "NotoSansArabic-Bold" : "NotoSansArabic-Regular"}) {
    if (FontFile f = FindSystemFont(name)) AddFallback(f.path, f.faceIndex);
  }
}

// The reference stays good while the font lives: entries are not erased, and an unordered_map does
// not move its elements when it grows.
const GlyphMetrics& Font::Glyph(char32_t cp, int pixelSize, bool bold, bool italic) {
  static const GlyphMetrics kNone;
  if (cp < 0x20 || cp == 0x7F) return kNone;  // control characters draw nothing
  const int px = std::clamp(pixelSize, 1, kMaxPixelSize);
  const auto [slot, gi] = impl_->Lookup(cp);
  // Keyed by glyph, not character, so two characters that map to the same glyph share one atlas
  // entry.
  const uint64_t key = GlyphKey(slot, gi, px, bold, italic);
  auto it = impl_->glyphs.find(key);
  if (it == impl_->glyphs.end()) it = impl_->glyphs.emplace(key, impl_->Rasterise(slot, gi, px, bold, italic)).first;
  return it->second;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
  const auto [ls, lg] = impl_->Lookup(left);
  const auto [rs, rg] = impl_->Lookup(right);
  // Glyph indices mean something only within one face, so a pair from two faces has no kerning.
  if (ls != rs) return 0.0f;
  FT_Face face = impl_->Sized(static_cast<size_t>(ls), std::clamp(pixelSize, 1, kMaxPixelSize));
  if (!face || !FT_HAS_KERNING(face)) return 0.0f;
  FT_Vector delta{};
  if (FT_Get_Kerning(face, lg, rg, FT_KERNING_UNFITTED, &delta) != 0) return 0.0f;
  return static_cast<float>(delta.x) / 64.0f;
}

// Uses the main face alone, so fallback characters do not change the line height. Font units are
// scaled by size over units per em: an ascender of 800 in a 1000-unit em at 20 pixels gives 16.
// The fixed ratios serve when those units are not available.
LineMetrics Font::Line(int pixelSize) {
  const int px = std::clamp(pixelSize, 1, kMaxPixelSize);
  if (auto it = impl_->lines.find(px); it != impl_->lines.end()) return it->second;
  LineMetrics m{0.8f * px, -0.2f * px, 1.2f * px};
  if (FT_Face f = impl_->Open(0); f && f->units_per_EM > 0) {
    const float s = static_cast<float>(px) / static_cast<float>(f->units_per_EM);
    m = {f->ascender * s, f->descender * s, f->height * s};
  }
  impl_->lines.emplace(px, m);
  return m;
}

bool Font::HasCharacter(char32_t cp) {
  const auto [slot, gi] = impl_->Lookup(cp);
  // Lookup gives slot 0 with glyph 0 just when no face has the character.
  return gi != 0 || slot != 0;
}

const GlyphAtlas& Font::atlas() const { return impl_->atlas; }
uint64_t Font::atlasVersion() const { return impl_->version; }

}  // namespace engine::text
