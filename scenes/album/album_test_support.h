// Test support of the album book: a harness on the shipped assets with the hub
// scenes' types and analytics started; photos written into the album folder as
// the photo store writes them (936 x 600 PNG files "sketch_<Unix ms>.png"), then
// "99.QV_BookPageScene" loaded with its leaves and buttons at hand.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/transform.h"
#include "engine/device/analytics.h"
#include "engine/player/harness.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "game/frame/photo/capture_camera.h"
#include "game/frame/photo/game_data.h"
#include "game/frame/photo/photo_test_support.h"
#include "game/frame/register.h"
#include "module/register_module.h"
#include "module/services/firebase_manager.h"
#include "scenes/album/book_manager.h"
#include "scenes/album/gallery_scene.h"
#include "scenes/register_scenes.h"

namespace Game::Quilvara::Scripts::Gallery::Test {

namespace Store = N01::Common::Scripts::Core;
using N03::Game::Sketchbook::Scripts::Book::BookManager;
using PageController = N03::Game::Sketchbook::Scripts::Book::Core::PageController;
using EPage = PageController::EPage;

constexpr const char* kScene = "99.QV_BookPageScene";
constexpr float kPageX = 2.75f;  // a page's centre from the spine, as the scene lays it out
constexpr float kBookY = -0.2f;

inline engine::HarnessConfig AlbumConfig() {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
    RegisterScenesTypes(e);
  };
  // Nothing listens on the discard port: no ads, and a move starts at once.
  c.settings = {"server.base_url=http://127.0.0.1:9", "analytics.start_delay_ms=0"};
  return c;
}

// One PNG of the store's size, of a colour that tells the photos apart.
inline std::string PhotoBytes(int i) {
  engine::Image img(Store::CaptureCamera::kWidth, Store::CaptureCamera::kHeight,
                    engine::PackPremultiplied(engine::Color{0.1f * static_cast<float>(i % 10), 0.5f, 1.0f, 1.0f}));
  const std::vector<uint8_t> png = engine::EncodePng(img, engine::PngChannels::RGB);
  return std::string(png.begin(), png.end());
}

struct AlbumStage {
  AlbumStage() : h(AlbumConfig()) {
    Store::GameData::SaveNewImage = false;
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
    h.Step();
  }
  ~AlbumStage() { Store::GameData::SaveNewImage = false; }

  // `count` photos in the order of capture; their names.
  std::vector<std::string> Write(int count) {
    names.clear();
    for (int i = 0; i < count; ++i) {
      names.push_back(Store::CaptureCamera::FileNameAt(1700000000000LL + i * 1000LL));
      Tavoli::Quilvara::Scripts::Common::Test::WriteBytes(names.back(), PhotoBytes(i));
    }
    return names;
  }
  // As a capture leaves it: the newest photo's name stored and new-photo mode on.
  void MarkNewest(const std::string& name) {
    Store::GameData::SetLastImageName(name);
    Store::GameData::SaveNewImage = true;
  }

  // Loads the album and lets the arrows come in.
  BookManager* Load() {
    Open();
    h.Advance(1.1f);
    return book;
  }
  // Loads the album and runs its first frame only. The camera draws nothing from
  // then on: what the child sees is read from the objects, and the frames stay
  // cheap under the sanitizers (the drawing itself is looked at in screenshots).
  BookManager* Open() {
    EXPECT_TRUE(h.LoadScene(kScene));
    book = h.Find("Root/Book")->GetComponent<BookManager>();
    engine::Camera::main()->SetCullingMask(0);
    return book;
  }
  PageController* Page(int i) { return book->Page(i); }
  GalleryScene* Scene() { return h.Find("Scene")->GetComponent<GalleryScene>(); }

  // The shown leaves, in order, each with its side ("0L", "1R").
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (int i = 0; i < PageController::kPageCount; ++i)
      if (PageController* p = Page(i); p && p->gameObject()->activeSelf())
        out.push_back(std::to_string(i) + (p->eCurrentPage == EPage::Left ? "L" : "R"));
    return out;
  }
  // Whether each arrow stands shown and takes touches.
  bool Arrow(int i) {
    engine::GameObject* go = book->objButtons[static_cast<size_t>(i)].Get();
    auto* box = go->GetComponent<engine::BoxCollider2D>();
    return go->activeSelf() && box->enabled();
  }
  // The file names the slots of a leaf show, "" for an empty slot.
  std::vector<std::string> Slots(int page) {
    std::vector<std::string> out;
    for (const auto& r : Page(page)->SlotRenderers())
      out.push_back(r->sprite() ? r->sprite()->name() : std::string());
    return out;
  }
  engine::SpriteRenderer* SlotOf(const std::string& name) {
    for (int i = 0; i < PageController::kPageCount; ++i)
      for (const auto& r : Page(i)->SlotRenderers())
        if (r->sprite() && r->sprite()->name() == name) return r.Get();
    return nullptr;
  }

  engine::Vector2 Screen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  engine::Vector2 ScreenOf(const std::string& path) { return Screen(h.Find(path)->transform()->position()); }
  // A point on a page's margin: between its two photos, off both.
  engine::Vector2 Margin(EPage side) { return Screen({side == EPage::Left ? -kPageX : kPageX, kBookY, 0}); }
  void TapPhoto(const std::string& name) { h.Tap(Screen(SlotOf(name)->transform()->position())); }
  // Presses and releases a screen point with a frame between.
  void Click(engine::Vector2 p) {
    h.Press(p);
    h.Step();
    h.Release(p);
    h.Step();
  }
  // Steps until every turn, move and zoom animation has settled.
  void Rest(float seconds = 1.5f) { h.Advance(seconds); }

  int Played(const std::string& clip) { return h.Plays(clip); }
  int Events(const std::string& name) {
    int n = 0;
    for (const std::string& e : h.Events()) n += e == name;
    return n;
  }

  engine::Harness h;
  BookManager* book = nullptr;
  std::vector<std::string> names;
};

}  // namespace Game::Quilvara::Scripts::Gallery::Test
