/*
 * Reads, decodes and deletes the album's images with no state kept between calls: listings, sprite
 * loads and deletions by index all go through Listing(), which reads the folder again. An index
 * therefore holds only for the folder as it stands at that call, and after a deletion the later
 * images move down by one. Sprites take two steps, LoadTexture decoding the bytes and
 * CreateSpriteByPath wrapping the texture, and a failure in either comes back as a null pointer.
 */
#include "game/frame/photo/util.h"

#include <cstdint>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/folder.h"

namespace N01::Common::Scripts::Core {

namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  // The length test must come first: for a name shorter than the tail the unsigned subtraction
  // would wrap and compare would throw. For "a.png" it compares from 5 - 4 = 1, which is ".png".
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

std::string Util::SketchbookPath() {
  const engine::Folder folder = engine::Folder::Persistent();
  // Without this check an empty root would give "/sketchbook/", a path at the top of the file
  // system.
  if (folder.root().empty()) return {};
  return folder.root() + "/" + kSketchbookFolder;
}

bool Util::IsAlbumImageName(const std::string& name) { return EndsWith(name, ".png") || EndsWith(name, ".jpg"); }

std::vector<std::string> Util::Listing() {
  engine::Folder folder = engine::Folder::Persistent();
  std::vector<std::string> images;
  // A folder that cannot be made looks the same to callers as an empty album.
  if (!folder.CreateFolder(kSketchbookFolder)) return images;
  const std::string root = SketchbookPath();
  for (std::string& name : folder.List(kSketchbookFolder))
    if (IsAlbumImageName(name) && !engine::files::IsFolder(root + name)) images.push_back(std::move(name));
  return images;
}

int Util::GetSketchbookFileSize() { return static_cast<int>(Listing().size()); }

void Util::GetSketchbookFiles(std::vector<std::string>& strings) { strings = Listing(); }

void Util::GetSketchbookSprites(std::vector<std::shared_ptr<engine::Sprite>>& sprites, int startIndex, int maxCount) {
  sprites.clear();
  const std::vector<std::string> files = Listing();
  const int n = static_cast<int>(files.size());
  // A startIndex equal to n passes here; with maxCount 0 the loop then runs zero times and nothing
  // is logged.
  if (n == 0 || n < startIndex) return;
  // With 12 images, (4, 8) gives entries 4 to 7, so four sprites, and (4, 20) gives 4 to 11. A
  // negative maxCount becomes the end and is refused below.
  const int end = maxCount != 0 && n >= maxCount ? maxCount : n;
  if (startIndex < 0 || end < startIndex) {
    engine::LogWarning("Util : GetSketchbookSprites(" + std::to_string(startIndex) + ", " + std::to_string(maxCount) +
                       ") is not a range of the " + std::to_string(n) + " images");
    return;
  }
  const std::string root = SketchbookPath();
  for (int i = startIndex; i < end; ++i) {
    const std::string& name = files[static_cast<size_t>(i)];
    // A file that does not decode is left out (CreateSpriteByPath logs it).
    if (auto sprite = CreateSpriteByPath(root + name, engine::SpriteMeshType::Tight)) {
      // Skipped files leave no gap, so a position in `sprites` can differ from the listing index;
      // the name still identifies the file.
      sprite->SetName(name);
      sprites.push_back(std::move(sprite));
    }
  }
}

std::shared_ptr<engine::Sprite> Util::GetSketchbookLastImage() {
  const std::vector<std::string> files = Listing();
  if (files.empty()) {
    engine::LogWarning("Util : GetSketchbookLastImage: the album is empty");
    return nullptr;
  }
  auto sprite = CreateSpriteByPath(SketchbookPath() + files.back(), engine::SpriteMeshType::Tight);
  if (sprite) sprite->SetName(files.back());
  return sprite;
}

void Util::DeleteImageFile(int index) {
  const std::vector<std::string> files = Listing();
  const int n = static_cast<int>(files.size());
  // On an empty album -1 becomes 0 - 1 = -1, which the range check refuses like other negative
  // indexes.
  const int at = index == -1 ? n - 1 : index;
  if (at < 0 || at >= n) {
    engine::LogWarning("Util : DeleteImageFile(" + std::to_string(index) + "): no image there among " +
                       std::to_string(n));
    return;
  }
  engine::Folder::Persistent().Delete(std::string(kSketchbookFolder) + files[static_cast<size_t>(at)]);
}

void Util::DeleteImageFile(const std::string& fileName) {
  engine::Folder folder = engine::Folder::Persistent();
  if (!folder.CreateFolder(kSketchbookFolder)) return;
  // Only a name the folder itself lists is deleted, so no name reaches outside it.
  for (const std::string& name : folder.List(kSketchbookFolder)) {
    if (name != fileName) continue;
    folder.Delete(std::string(kSketchbookFolder) + name);
    return;
  }
}

std::shared_ptr<engine::Sprite> Util::CreateSpriteByPath(const std::string& path, engine::SpriteMeshType spriteType) {
  std::shared_ptr<engine::Texture2D> texture = LoadTexture(path);
  if (!texture) {
    engine::LogError("ERROR : LoadTexture(" + path + ")");
    return nullptr;
  }
  const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, 100.0f, 0, spriteType);
}

std::shared_ptr<engine::Texture2D> Util::LoadTexture(const std::string& filePath) {
  if (!engine::files::Exists(filePath) || engine::files::IsFolder(filePath)) return nullptr;
  std::optional<std::string> bytes = engine::files::Read(filePath);
  if (!bytes) return nullptr;
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  texture->SetName(filePath);
  if (!texture->LoadImage(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size())) return nullptr;
  return texture;
}

}  // namespace N01::Common::Scripts::Core
