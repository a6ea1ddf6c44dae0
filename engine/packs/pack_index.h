// PackIndex: the file list the pack server gives for one pack (GET <base>/packs/<name>):
//   {"name": "english", "files": [{"path": "manifest.json", "size": 210}, ...]}
// Parsing checks what comes from outside: every path must be a safe relative path
// and "manifest.json" must be among them; sizes are bounded and their sum too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PackIndex {
  struct File {
    std::string path;
    int64_t size = 0;
  };
  std::vector<File> files;
  int64_t totalBytes = 0;

  // A whole pack may list at most this many bytes.
  static constexpr int64_t kMaxPackBytes = int64_t{1} << 40;
  // None with `error` set when the text is not a valid index or lists a file larger
  // than `maxFileBytes`.
  static std::optional<PackIndex> Parse(const std::string& text, std::string* error,
                                        int64_t maxFileBytes = kMaxPackBytes);
  // Lower-case letters, digits, "_" and "-": what a pack name may be in a path or address.
  static bool IsPackName(const std::string& name);
};

}  // namespace engine
