// Util of the photo store: the readers of the album folder, which the photo tool
// writes and the album book lists, loads and deletes from. Distinct from the
// frame's Util (game/frame/util.h).
//
// The album folder is "sketchbook/" of the persistent folder
// (engine::Folder::Persistent()); every reader makes it when it is missing and
// builds the listing afresh. Album images are the files there whose names end
// ".png" or ".jpg" (case-sensitive: "X.PNG" is not one), ascending by name, which
// for the store's own names "sketch_<Unix ms>.png" is the order of capture.
// Folders and other names are ignored by the listings.
//
// Bad requests (an index outside the listing, a range that is empty or reversed)
// log a line and give none, an empty array or delete nothing. A file that does not
// decode is left out of the sprite listings, so every entry has a sprite.
//
// A persistent singleton (Util::Instance() makes the kept object "Util"). The
// readers block on the file system: the folder holds at most 20 small photos.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "module/core/singleton.h"

namespace N01::Common::Scripts::Core {

class Util : public Pavix::Module::Core::PersistentSingleton<Util> {
 public:
  // The album folder relative to the persistent folder.
  static constexpr const char* kSketchbookFolder = "sketchbook/";

  // The full path of the album folder (ends with "/sketchbook/"); "" without an engine.
  static std::string SketchbookPath();
  // Whether `name` is an album image name (".png" or ".jpg", case-sensitive).
  static bool IsAlbumImageName(const std::string& name);

  int GetSketchbookFileSize();
  void GetSketchbookFiles(std::vector<std::string>& strings);
  // The sprites of listing entries [startIndex, end): end is the listing's length,
  // or `maxCount` when it is not 0 and the listing holds at least that many
  // (maxCount works as an end index). Empty when the folder is empty, holds fewer
  // than `startIndex` or the range is reversed. Each sprite is named after its file.
  void GetSketchbookSprites(std::vector<std::shared_ptr<engine::Sprite>>& sprites, int startIndex, int maxCount);
  // The last listed image; none (logged) when there is none or it does not load.
  std::shared_ptr<engine::Sprite> GetSketchbookLastImage();
  // Deletes the album image at a listing index, -1 meaning the last one.
  void DeleteImageFile(int index);
  // Deletes the first file of the folder (any name, in sorted order) named exactly
  // `fileName`; nothing when there is none.
  void DeleteImageFile(const std::string& fileName);

  // A sprite of the whole texture at `path`: pivot at the centre, 100 pixels per
  // unit, no extrusion. None, with "ERROR : LoadTexture(<path>)", when it does not load.
  std::shared_ptr<engine::Sprite> CreateSpriteByPath(const std::string& path, engine::SpriteMeshType spriteType);
  // The decoded PNG or JPEG file; none when it is missing, a folder or does not decode.
  std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& filePath);

 private:
  // The album images in listing order (the folder is made first).
  std::vector<std::string> Listing();
};

}  // namespace N01::Common::Scripts::Core
