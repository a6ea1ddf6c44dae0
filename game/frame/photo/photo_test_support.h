// Test support of the photo tool and the photo store: album files written by hand
// and a capture camera made in code.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "game/frame/frame_test_support.h"
#include "game/frame/photo/capture_camera.h"
#include "game/frame/photo/util.h"

namespace Tavoli::Quilvara::Scripts::Common::Test {

namespace Store = N01::Common::Scripts::Core;

inline std::filesystem::path AlbumDir() {
  const std::filesystem::path dir = Store::Util::SketchbookPath();
  std::filesystem::create_directories(dir);
  return dir;
}

inline void WriteBytes(const std::string& name, const std::string& bytes) {
  std::ofstream(AlbumDir() / name, std::ios::binary) << bytes;
}

// A 4 x 2 PNG, so a sprite of it loads.
inline void WritePng(const std::string& name) {
  engine::Image img(4, 2, engine::PackPremultiplied(engine::Color{0, 1, 0, 1}));
  const std::vector<uint8_t> png = engine::EncodePng(img, engine::PngChannels::RGB);
  WriteBytes(name, std::string(png.begin(), png.end()));
}

// "sketch_1700000000000.png" and on: `count` names in the order of capture.
inline std::vector<std::string> WriteAlbum(int count, long long first = 1700000000000LL) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    names.push_back(Store::CaptureCamera::FileNameAt(first + i * 1000));
    WritePng(names.back());
  }
  return names;
}

inline std::vector<std::string> FolderNames() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(AlbumDir())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline void MakeMainCamera() {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(3.6f);
}

// A disabled camera, framed over the origin, with the capture component.
inline Store::CaptureCamera* MakeCaptureCamera(engine::GameObject* parent = nullptr) {
  engine::GameObject* go = engine::GameObject::Create("CaptureCamera");
  if (parent) go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition({0, 0, -10});
  auto* cam = go->AddComponent<engine::Camera>();
  cam->SetOrthographicSize(3.0f);
  cam->SetBackgroundColor({0, 0, 1, 1});
  cam->SetEnabled(false);
  return go->AddComponent<Store::CaptureCamera>();
}

}  // namespace Tavoli::Quilvara::Scripts::Common::Test
