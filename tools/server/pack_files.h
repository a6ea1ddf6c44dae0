// PackFiles: the asset packs the stand-in serves to the delivery service, one
// folder per pack under a root folder.
//
//   GET /packs/<name>         {"name":"english","files":[{"path":"manifest.json","size":210},...]}
//   GET /packs/<name>/<path>  the file's bytes
// Pack names are lower-case letters, digits, "_" and "-"; file paths are relative,
// without "..", backslashes or empty parts, and must resolve (symbolic links
// followed) inside the pack's folder. Anything else is not found.
#pragma once

#include <optional>
#include <string>

namespace qvtools {

class PackFiles {
 public:
  explicit PackFiles(std::string root) : root_(std::move(root)) {}

  // The pack's file list as JSON text; none when there is no such pack.
  std::optional<std::string> Index(const std::string& name) const;
  // The file's full path when it may be served.
  std::optional<std::string> FilePath(const std::string& name, const std::string& path) const;

  static bool IsPackName(const std::string& name);
  static bool IsSafeRelativePath(const std::string& path);

 private:
  std::optional<std::string> PackFolder(const std::string& name) const;
  std::string root_;
};

}  // namespace qvtools
