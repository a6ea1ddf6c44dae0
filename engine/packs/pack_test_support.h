// Test helpers: a small pack written to disk, and stand-in asset kinds with
// loaders, so packs can be tested without the render and audio parts.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace engine::testing {

struct FakeImage : Asset {
  std::string bytes;
};
struct FakeClip : Asset {
  std::string bytes;
};

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Loaders for ".png" images and ".wav" clips that keep the file's bytes.
inline void RegisterFakeLoaders(Engine& e) {
  auto reader = [](auto tag) {
    return [](const std::string& file, const std::string&) -> std::shared_ptr<Asset> {
      auto a = std::make_shared<typename decltype(tag)::type>();
      a->bytes = ReadText(file);
      return a;
    };
  };
  e.resources().RegisterLoader<FakeImage>({".png"}, reader(std::type_identity<FakeImage>{}));
  e.resources().RegisterLoader<FakeClip>({".wav"}, reader(std::type_identity<FakeClip>{}));
}

// "<root>/<name>/": a string table, a texture, a clip and a text asset that shares
// the clip's name, beside a file outside the pack that the manifest tries to reach.
inline void WritePack(const std::filesystem::path& root, const std::string& name) {
  auto dir = root / name;
  WriteText(dir / "manifest.json", R"({"name": ")" + name + R"(", "assets": [
    {"name": "tavoli_text", "kind": "text", "file": "tavoli_text.xml"},
    {"name": "icon", "kind": "texture", "file": "textures/icon.png"},
    {"name": "hello", "kind": "clip", "file": "sounds/hello.wav"},
    {"name": "hello", "kind": "text", "file": "hello.txt"},
    {"name": "greeting", "kind": "clip", "file": "sounds/인사 말.wav"},
    {"name": "secret", "kind": "text", "file": "../secret.txt"},
    {"name": "link", "kind": "text", "file": "link.txt"},
    {"name": "ghost", "kind": "text", "file": "missing.txt"}]})");
  WriteText(dir / "tavoli_text.xml", "<data><hello>" + name + "</hello></data>");
  WriteText(dir / "textures/icon.png", "PNG-BYTES");
  WriteText(dir / "sounds/hello.wav", "WAV-BYTES");
  WriteText(dir / "hello.txt", "hello text");
  WriteText(dir / "sounds/인사 말.wav", "GREETING");
  WriteText(root / "secret.txt", "outside");
  std::error_code ec;
  std::filesystem::create_symlink(root / "secret.txt", dir / "link.txt", ec);
}

}  // namespace engine::testing
