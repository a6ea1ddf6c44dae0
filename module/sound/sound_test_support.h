// Test helpers of the sound module: a harness on the stepped clock at 64 frames a
// second (exact in binary, so clip ends land on frame boundaries), a sheet built
// in code with silent clips of exact lengths, and the manager and facade.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/player/harness.h"
#include "module/sound/extension.h"
#include "module/sound/register.h"
#include "module/sound/sound_manager.h"

namespace Pavix::Module::Sound::testing {

inline constexpr float kFps = 64.0f;
inline constexpr double kFrame = 1.0 / kFps;

struct RowDef {
  float delay = 0.0f;
  bool loop = false;
  float interval = 0.0f;
  float volume = 1.0f;
  int overlap = -1;
};

inline std::shared_ptr<engine::AudioClip> SilentClip(const std::string& name, double seconds) {
  return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000.0 + 0.5), 1, 1000);
}

inline engine::HarnessConfig Config(std::function<void(engine::Engine&)> registerTypes = RegisterSoundTypes,
                                    std::string assetsDir = QV_ASSETS_DIR) {
  engine::HarnessConfig config;
  config.assetsDir = std::move(assetsDir);
  config.fps = kFps;
  config.registerTypes = std::move(registerTypes);
  return config;
}

class SoundTest : public ::testing::Test {
 protected:
  engine::Harness h{Config()};
  std::shared_ptr<SoundSourceData> sheet = std::make_shared<SoundSourceData>();

  // A row with one clip named after the key, `seconds` long.
  std::shared_ptr<SoundSource> AddRow(const std::string& key, ESoundType type, double seconds, RowDef def = {}) {
    auto row = std::make_shared<SoundSource>();
    row->key = key;
    row->type = type;
    row->fileName = key;
    row->delay = def.delay;
    row->loop = def.loop;
    row->interval = def.interval;
    row->volume = def.volume;
    row->overlap = def.overlap;
    row->clips.push_back(SilentClip(key, seconds));
    sheet->Add(row);
    return row;
  }
  // Hands the sheet to the manager (after the rows are added).
  void Init() { Manager().InitSoundSourceData(sheet); }
  SoundManager& Manager() { return *SoundManager::Instance(); }
  Extension& Ext() { return *SoundManager::Instance()->Extension(); }
  void Step(int frames = 1) { h.Step(frames); }
  void Seconds(double s) { h.Step(static_cast<int>(s * kFps + 0.5)); }
  double Now() const { return engine::AudioSettings::dspTime(); }
  // Start times of the plays of clip `name` so far, on the audio clock.
  std::vector<double> Starts(const std::string& name) const { return h.PlayTimes(name); }
  engine::AudioSource* Audio(SourceObject* s) const { return s ? s->GetComponent<engine::AudioSource>() : nullptr; }
};

}  // namespace Pavix::Module::Sound::testing
