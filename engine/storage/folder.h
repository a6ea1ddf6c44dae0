// Folder: one of the app's two folders, with helpers that take paths relative to
// it. Every relative path goes through SafeJoin first, so a name from outside
// input cannot reach past the folder.
//
//   Folder::Persistent()       the app's own data (Engine::persistentDataPath()):
//                              prefs, caches, photos; readable and writable
//   Folder::StreamingAssets()  the read-only assets shipped with the app
//                              (Engine::streamingAssetsPath()); writes are refused
//
// A Folder is a small value (its root and whether it may be written); take a fresh
// one from the current engine rather than keeping it across engines. The helpers
// block on the file system, so they suit small files; they are safe from any
// thread. Failures are logged with "STORAGE:" and reported by the return value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Folder {
 public:
  Folder(std::string root, bool writable) : root_(std::move(root)), writable_(writable) {}
  // The current engine's folders; with no engine the root is empty and every helper
  // refuses with a log line.
  static Folder Persistent();
  static Folder StreamingAssets();

  const std::string& root() const { return root_; }
  bool writable() const { return writable_; }

  // The checked full path of `relative` (SafeJoin), or nothing.
  std::optional<std::string> Path(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  bool CreateFolder(std::string_view relative);
  // Names in a subfolder ("" for the folder itself), sorted.
  std::vector<std::string> List(std::string_view relative = {}) const;
  std::optional<std::string> Read(std::string_view relative) const;
  // Atomic: the file is replaced whole or not at all (files::WriteAtomic).
  bool Write(std::string_view relative, std::string_view bytes);
  // Removes a file or a subfolder with its contents; the folder itself is kept.
  bool Delete(std::string_view relative);

 private:
  std::optional<std::string> WritablePath(std::string_view relative, const char* action, bool rootToo = false) const;
  std::string root_;
  bool writable_ = false;
};

}  // namespace engine
