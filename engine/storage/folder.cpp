/*
 * Turns relative paths into full ones and hands them to the files helpers. Methods that read go
 * through Path; those that change something go through WritablePath, which adds the checks for
 * writing. Both give nothing on refusal, and the caller then returns false or an empty result
 * without calling a files helper.
 */
#include "engine/storage/folder.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/safe_join.h"

namespace engine {

Folder Folder::Persistent() {
  Engine* e = Engine::Current();
  return Folder(e ? e->persistentDataPath() : std::string(), true);
}

Folder Folder::StreamingAssets() {
  Engine* e = Engine::Current();
  return Folder(e ? e->streamingAssetsPath() : std::string(), false);
}

std::optional<std::string> Folder::Path(std::string_view relative) const { return SafeJoin(root_, relative); }

// The writable flag is tested before the path is joined. CreateFolder passes rootToo, since
// creating the root itself is allowed; Write and Delete keep it false.
std::optional<std::string> Folder::WritablePath(std::string_view relative, const char* action, bool rootToo) const {
  if (!writable_) {
    LogWarning("STORAGE: refused to " + std::string(action) + " \"" + std::string(relative) + "\" in the read-only folder " +
               root_);
    return std::nullopt;
  }
  auto path = Path(relative);
  // Both sides are joined paths, so the root is recognised however `relative` spells it: "." is
  // refused just like "".
  if (path && !rootToo && *path == Path({}).value_or(std::string())) {
    LogWarning("STORAGE: refused to " + std::string(action) + " the folder " + root_ + " itself");
    return std::nullopt;
  }
  return path;
}

bool Folder::Exists(std::string_view relative) const {
  auto path = Path(relative);
  return path && files::Exists(*path);
}

bool Folder::CreateFolder(std::string_view relative) {
  auto path = WritablePath(relative, "create", true);
  return path && files::CreateFolders(*path);
}

std::vector<std::string> Folder::List(std::string_view relative) const {
  auto path = Path(relative);
  return path ? files::List(*path) : std::vector<std::string>{};
}

std::optional<std::string> Folder::Read(std::string_view relative) const {
  auto path = Path(relative);
  return path ? files::Read(*path) : std::nullopt;
}

bool Folder::Write(std::string_view relative, std::string_view bytes) {
  auto path = WritablePath(relative, "write");
  return path && files::WriteAtomic(*path, bytes);
}

bool Folder::Delete(std::string_view relative) {
  auto path = WritablePath(relative, "delete");
  return path && files::Delete(*path);
}

}  // namespace engine

