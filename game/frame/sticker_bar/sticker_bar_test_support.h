// Test support of the tool base and the carousel: a scene with a main camera at
// 100 pixels a unit (world 0 at the screen's centre), and tools and stickers
// built in code as the scene data builds them.
#pragma once

#include <string>

#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/frame/sticker_bar/sticker_base.h"
#include "game/frame/sticker_bar/tool_base.h"
#include "game/frame/widget_test_support.h"
#include "module/sound/sound_manager.h"
#include "module/sound/sound_source_data.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test {

using namespace Tavoli::Quilvara::Scripts::Common::Test;

inline void MakeStage(engine::Harness& h, const std::string& scene) {
  h.engine().scenes().NewScene(scene);
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(3.6f);
  engine::Engine::Current()->Get<engine::InputSystem>().Post(engine::InputEvent::MousePresent(true));
  h.Step();
}

// The screen pixel of a world point under MakeStage's camera.
inline engine::Vector2 Screen(engine::Vector3 world) { return {640 + 100 * world.x, 360 + 100 * world.y}; }

// A tool of type T on a 1 x 1 drag target at `at`, with a tip one unit below;
// not started (the caller sets fields, then steps).
template <class T>
T* MakeTool(const std::string& name, engine::Vector3 at) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1, 1});
  auto* input = go->AddComponent<Pavix::Module::Input::UserInput>();
  input->touchCollider = engine::Ref<engine::Collider2D>(box);
  input->colliderType = Pavix::Module::Input::UserInput::EColliderType::Box;
  input->useDrag = true;
  input->boundraryScreen = false;
  T* tool = go->AddComponent<T>();
  tool->inner = engine::Ref<engine::GameObject>(Child(go, "Tip", {0, -1, 0}));
  go->SetActive(true);
  return tool;
}

// Hands the sound manager a sheet of effect rows, one silent clip each named
// after its key.
inline void UseSounds(const std::vector<std::string>& keys) {
  auto sheet = std::make_shared<Pavix::Module::Sound::SoundSourceData>();
  for (const std::string& key : keys) {
    auto row = std::make_shared<Pavix::Module::Sound::SoundSource>();
    row->key = key;
    row->type = Pavix::Module::Sound::ESoundType::Effect;
    row->fileName = key;
    row->volume = 1.0f;
    row->overlap = -1;
    row->clips.push_back(engine::AudioClip::Create(key, 100, 1, 1000));
    sheet->Add(row);
  }
  Pavix::Module::Sound::SoundManager::Instance()->InitSoundSourceData(sheet);
}

// How often the clip `name` has been played so far.
inline int Plays(const std::string& name) {
  int n = 0;
  for (const engine::PlayRecord& r : engine::AudioSystem::Current()->played()) n += r.clip == name;
  return n;
}

inline Pavix::Module::Input::UserInput* InputOf(ToolBase* tool) {
  return tool->GetComponent<Pavix::Module::Input::UserInput>();
}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test
