// File helpers on full paths, for engine code that built the path itself. Game
// code and anything that joins outside input goes through Folder (folder.h), which
// checks the path first.
//
// Failures are logged with "STORAGE:" and reported by the return value; nothing
// throws. The helpers block, so they are meant for small files (prefs, caches,
// single photos); they are safe from any thread for distinct paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

bool Exists(const std::string& path);
bool IsFolder(const std::string& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolders(const std::string& path);
// The names in a folder, sorted; empty (and a log line) when it cannot be listed.
std::vector<std::string> List(const std::string& path);
// The whole file, or nothing (with a log line) when it cannot be read.
std::optional<std::string> Read(const std::string& path);
// Writes a new file beside the target, syncs it, renames it over the target and
// syncs the folder: a crash at any point leaves the old file or the new one, never
// a half-written one. Creates missing parent folders.
bool WriteAtomic(const std::string& path, std::string_view bytes);
// Removes a file, or a folder with everything in it. True when nothing is left at
// the path (also when nothing was there).
bool Delete(const std::string& path);

namespace testing {
// While on, WriteAtomic stops after syncing the new file and before the rename, as a
// crash there would, leaves the new file behind and reports failure.
void InterruptBeforeRename(bool on);
}  // namespace testing

}  // namespace engine::files
