/*
 * Packs glyph bitmaps into square pages by first fit. Add offers the bitmap to each page in order
 * through Place, opens a zeroed page when none has room, then copies the rows in flipped. pages_
 * and state_ grow together and share one index.
 */
#include "engine/text/glyph_atlas.h"

#include <cstring>

namespace engine::text {

namespace {
constexpr int kGap = 1;
}

// A shelf's height is set by its first glyph, so later ones must be no taller. Nothing changes on
// failure.
bool GlyphAtlas::Place(size_t page, int w, int h, int& x, int& y) {
  PageState& st = state_[page];
  // Shelves are filled top-down in packing space; flipped to bottom-up on copy.
  for (Shelf& s : st.shelves) {
    if (h <= s.height && s.x + w + kGap <= pageSize_) {
      x = s.x;
      y = s.y;
      s.x += w + kGap;
      return true;
    }
  }
  if (st.nextY + h + kGap > pageSize_ || w + 2 * kGap > pageSize_) return false;
  st.shelves.push_back({st.nextY + kGap, h, kGap + w + kGap});
  x = kGap;
  y = st.nextY + kGap;
  st.nextY += h + kGap;
  return true;
}

AtlasRect GlyphAtlas::Add(int width, int height, const uint8_t* rows, int pitch) {
  if (width <= 0 || height <= 0 || width + 2 * kGap > pageSize_ || height + 2 * kGap > pageSize_) return {};
  int x = 0, packY = 0;
  size_t page = pages_.size();
  for (size_t p = 0; p < pages_.size(); ++p) {
    if (Place(p, width, height, x, packY)) { page = p; break; }
  }
  if (page == pages_.size()) {
    AtlasPage fresh;
    fresh.width = fresh.height = pageSize_;
    fresh.coverage.assign(static_cast<size_t>(pageSize_) * pageSize_, 0);
    pages_.push_back(std::move(fresh));
    state_.emplace_back();
    // This cannot fail: the size check at the top of Add ensures that the bitmap fits an empty
    // page.
    Place(page, width, height, x, packY);
  }
  AtlasPage& pg = pages_[page];
  // Packing row packY (from the top) holds the bitmap's top row.
  const int bottom = pageSize_ - packY - height;
  for (int r = 0; r < height; ++r) {
    const uint8_t* src = rows + static_cast<ptrdiff_t>(r) * pitch;
    // With a 1024 page, packY 1 and height 10, bottom is 1013 and the top row lands in row 1022.
    uint8_t* dst = pg.coverage.data() + static_cast<size_t>(bottom + height - 1 - r) * pageSize_ + x;
    std::memcpy(dst, src, static_cast<size_t>(width));
  }
  const AtlasRect rect{static_cast<int>(page), x, bottom, width, height};
  pg.added.push_back(rect);
  ++pg.version;
  return rect;
}

}  // namespace engine::text
