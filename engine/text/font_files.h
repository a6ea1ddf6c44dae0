// Where a font name points: the installed system fonts (Debian's Noto packages
// under /usr/share/fonts), found by file name without extension ("NotoSans-Bold",
// "NotoSansArabic-Regular"), plus the per-language names of the CJK collection
// ("NotoSansCJKkr-Regular", "NotoSansJP-Bold") that pick a face of the shared
// collection file. The folders are scanned once per process. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace engine::text {

struct FontFile {
  std::string path;   // empty when the name is unknown
  int faceIndex = 0;  // face inside a collection (.ttc)
  explicit operator bool() const { return !path.empty(); }
};

FontFile FindSystemFont(std::string_view name);

}  // namespace engine::text
