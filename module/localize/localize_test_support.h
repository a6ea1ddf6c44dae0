// Test helpers of the localisation module: an assets folder of small language
// packs written per test, and a harness over it with this module registered.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/player/harness.h"
#include "module/localize/localize_resource_manager.h"
#include "module/localize/register.h"

namespace Pavix::Module::Localize::testing {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// "<root>/StreamingAssets/<name>/": the string table `table` (the XML between
// <data> and </data>), a 4 x 2 texture "flag" and a 0.5 s clip "hello".
inline void WritePack(const fs::path& root, const std::string& name, const std::string& table) {
  const fs::path dir = root / "StreamingAssets" / name;
  WriteFile(dir / "manifest.json", R"({"name": ")" + name + R"(", "assets": [
    {"name": "tavoli_text", "kind": "text", "file": "tavoli_text.xml"},
    {"name": "flag", "kind": "texture", "file": "flag.sprite.json"},
    {"name": "hello", "kind": "clip", "file": "hello.clip.json"}]})");
  WriteFile(dir / "tavoli_text.xml", "<data>" + table + "</data>");
  WriteFile(dir / "flag.sprite.json", R"({"shape": "rectangle", "size": [4, 2], "fill": "#ff0000"})");
  WriteFile(dir / "hello.clip.json", R"({"kind": "silence", "length": 0.5})");
}

// A fresh assets folder (removed with the object): the game's fallback texts and
// one pack per entry of `packs` (name to table).
class FixtureAssets {
 public:
  explicit FixtureAssets(std::initializer_list<std::pair<std::string, std::string>> packs) {
    static int counter = 0;
    root_ = fs::temp_directory_path() / ("qv_localize_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(root_ / "Resources");
    fs::copy_file(fs::path(QV_ASSETS_DIR) / "Resources" / "default_localize_text.json",
                  root_ / "Resources" / "default_localize_text.json");
    for (const auto& [name, table] : packs) WritePack(root_, name, table);
  }
  ~FixtureAssets() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  FixtureAssets(const FixtureAssets&) = delete;
  FixtureAssets& operator=(const FixtureAssets&) = delete;

  std::string dir() const { return root_.string(); }
  std::string streamingAssets() const { return (root_ / "StreamingAssets").string(); }

 private:
  fs::path root_;
};

// A harness with this module's types, on `assetsDir`, with "key=value" settings.
inline std::unique_ptr<engine::Harness> MakeHarness(const std::string& assetsDir, std::vector<std::string> settings,
                                                    const std::string& persistentDir = {}) {
  engine::HarnessConfig config;
  config.assetsDir = assetsDir;
  config.persistentDir = persistentDir;
  config.settings = std::move(settings);
  config.registerTypes = RegisterLocalizeTypes;
  return std::make_unique<engine::Harness>(std::move(config));
}

inline LocalizeResourceManager& Manager() { return *LocalizeResourceManager::Instance(); }

// What one LoadBundleProcess reported.
struct BundleOutcome {
  int calls = 0;
  bool success = false;
  std::shared_ptr<bundleRequestError> error;
  std::vector<float> progress;
};

// Starts LoadBundleProcess with callbacks that fill `out`.
inline void StartLoad(BundleOutcome& out) {
  Manager().LoadBundleProcess([&out](float p) { out.progress.push_back(p); },
                              [&out](bool ok, std::shared_ptr<bundleRequestError> e) {
                                ++out.calls;
                                out.success = ok;
                                out.error = std::move(e);
                              });
}

}  // namespace Pavix::Module::Localize::testing
