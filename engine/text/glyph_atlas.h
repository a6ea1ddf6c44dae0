// GlyphAtlas: pages of 8-bit glyph coverage, filled shelf by shelf.
//
// A font owns one atlas; each rasterised glyph takes a rectangle with a one-pixel
// gap around it. A page that is full stays as it is and a new page opens, so the
// rectangles handed out never move. Each page counts its changes (`version`), so
// the part that turns pages into textures uploads only what changed. Rows are
// stored bottom row first (as textures are), so a glyph's rectangle uses the same
// bottom-left origin as the texture it ends up in. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::text {

struct AtlasRect {
  int page = -1;
  int x = 0, y = 0, width = 0, height = 0;  // pixels, bottom-left origin
};

struct AtlasPage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width * height, row 0 at the bottom
  uint32_t version = 0;
  // The rectangle each change wrote, in order: added[v] took the page from
  // version v to v + 1, so a copy at version v needs only added[v..].
  std::vector<AtlasRect> added;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

  // Copies a bitmap (rows top first, `pitch` bytes apart) into a free rectangle.
  // An empty bitmap gets an empty rectangle on page -1; one larger than a page
  // is refused the same way (and logged by the caller).
  AtlasRect Add(int width, int height, const uint8_t* rowsTopFirst, int pitch);

  const std::vector<AtlasPage>& pages() const { return pages_; }
  int pageSize() const { return pageSize_; }

 private:
  struct Shelf { int y, height, x; };
  struct PageState { std::vector<Shelf> shelves; int nextY = 0; };
  bool Place(size_t page, int w, int h, int& x, int& y);

  int pageSize_;
  std::vector<AtlasPage> pages_;
  std::vector<PageState> state_;
};

}  // namespace engine::text
