/*
 * Resolves font names by walking two font folders into a sorted map from file name without
 * extension to full path, built on the first lookup and kept for the life of the process. An
 * exact, case-sensitive match wins and uses face 0. Only when that fails is the name read as a CJK
 * alias, rewritten to the name of a collection file and looked up in the same map.
 */
#include "engine/text/font_files.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace engine::text {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string, std::less<>>& SystemFontIndex() {
  static const std::map<std::string, std::string, std::less<>> index = [] {
    std::map<std::string, std::string, std::less<>> out;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
      std::error_code ec;
      fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
      // A root that does not exist sets ec in the constructor, so its loop never starts. An error
      // while advancing ends that root but keeps the entries already found.
      for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path& p = it->path();
        const std::string ext = p.extension().string();
        if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") continue;
        out.emplace(p.stem().string(), p.string());  // first one found wins
      }
    }
    return out;
  }();
  return index;
}

struct CjkAlias { const char* tag; int face; };
// Face order of the Noto CJK collections: JP, KR, SC, TC, HK.
constexpr CjkAlias kCjkAliases[] = {{"jp", 0}, {"kr", 1}, {"sc", 2}, {"tc", 3}, {"hk", 4},
                                    {"JP", 0}, {"KR", 1}, {"SC", 2}, {"TC", 3}, {"HK", 4}};

// "NotoSansCJKkr-Regular" or "NotoSansKR-Regular" -> collection "NotoSansCJK-Regular", face 1.
FontFile FromCjkAlias(std::string_view name) {
  const size_t dash = name.find('-');
  // At least two characters must precede the dash, or dash - 2 would wrap around, being unsigned.
  if (dash == std::string_view::npos || dash < 2) return {};
  const std::string_view tag = name.substr(dash - 2, 2);
  std::string_view family = name.substr(0, dash - 2);
  // Both spellings reduce to one family: "NotoSansCJK" loses its suffix, "NotoSans" stays.
  if (family.ends_with("CJK")) family.remove_suffix(3);
  for (const CjkAlias& a : kCjkAliases) {
    if (tag != a.tag) continue;
    const std::string collection = std::string(family) + "CJK" + std::string(name.substr(dash));
    auto it = SystemFontIndex().find(collection);
    if (it != SystemFontIndex().end()) return {it->second, a.face};
  }
  return {};
}

}  // namespace

FontFile FindSystemFont(std::string_view name) {
  const auto& index = SystemFontIndex();
  if (auto it = index.find(name); it != index.end()) return {it->second, 0};
  return FromCjkAlias(name);
}

}  // namespace engine::text
