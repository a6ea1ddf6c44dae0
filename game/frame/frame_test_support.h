// Test support of the game frame: a harness with the module library's and the
// frame's types, sprites and a small skeleton made in code, and the clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/player/harness.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/skeleton_json.h"
#include "game/frame/register.h"
#include "module/register_module.h"

namespace Tavoli::Quilvara::Scripts::Common::Test {

inline engine::HarnessConfig FrameHarnessConfig() {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    RegisterFrameTypes(e);
  };
  return c;
}

// Unix milliseconds of a UTC calendar day at noon (the harness's zone is UTC).
inline int64_t NoonUtc(int year, int month, int day) {
  // Days from the civil date (proleptic Gregorian), as in the well-known algorithm.
  year -= month <= 2;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yoe = year - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468;
  return days * 86400000LL + 12 * 3600000LL;
}

// A sprite of w x h pixels at 100 pixels a unit, named `name`.
inline std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name, int w = 200, int h = 100) {
  auto tex = std::make_shared<engine::Texture2D>(w, h);
  auto s = engine::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f});
  s->SetName(name);
  return s;
}

inline engine::GameObject* MakeSpriteObject(const std::string& name, engine::Vector3 at = {}) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->AddComponent<engine::SpriteRenderer>()->SetSprite(MakeSprite(name));
  return go;
}

// A skeleton with one slot, the skins "heart" and "star", a looping "idle" of
// 0.5 s and a "turn" of 1 s.
inline std::shared_ptr<engine::SkeletonDataAsset> MakeSkeletonData() {
  static const char* kJson = R"({
    "skeleton": {"name": "toy", "images": "Toy"},
    "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
    "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
    "skins": {"default": {"body": {"body": {"width": 1, "height": 1}}},
              "heart": {"body": {"body": {"path": "body_heart", "width": 1, "height": 1}}},
              "star": {"body": {"body": {"path": "body_star", "width": 1, "height": 1}}}},
    "animations": {
      "idle": {"duration": 0.5},
      "turn": {"duration": 1, "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}
    }})";
  return std::make_shared<engine::SkeletonDataAsset>(engine::skeleton::ReadSkeletonJson(kJson, "toy"));
}

inline engine::SkeletonAnimation* MakeSkeleton(const std::string& name, bool active = true) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  auto* s = go->AddComponent<engine::SkeletonAnimation>();
  s->skeletonDataAsset = MakeSkeletonData();
  go->SetActive(active);
  if (!active) s->Initialize(false);
  return s;
}

}  // namespace Tavoli::Quilvara::Scripts::Common::Test
