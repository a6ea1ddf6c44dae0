// Extension: the sound facade game code calls, reached as
// SoundManager::Instance()->Extension(). It plays, stops and queries by sheet key,
// each row on its own channel:
//   - background music: one at a time; the key already playing is left alone (the
//     empty record comes back), another key replaces it without the old callback;
//   - narration and UI: every play is its own source;
//   - effect: limited by the row's overlap; a looping row with an interval above 0
//     becomes a repeat loop instead (length -1 in the record, no callback).
// Repeat loops are routines on this component, which lives as long as the
// manager: StopAll and scene loads leave them running; only Stop of the key,
// StopEffectLoopWithInterval or StopAllEffectLoopWithInterval end them. Each loop
// waits its delay, then plays the key (no limit, no loop, no callback) and waits
// the clip's length plus the interval, again and again.
//
// Routines run in FramePhase::Routines; everything here is main-thread only and
// safe to call from end callbacks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bind_to.h"
#include "engine/core/core.h"
#include "module/sound/sound_source.h"
#include "module/sound/source_data.h"

namespace Pavix::Module::Sound {

class SoundManager;

class Extension : public engine::Component {
 public:
  // Plays the row of `key`; onEnded runs when the sound ends by itself, frames
  // later and maybe after the caller's scene is gone: bind it to its owner,
  // Play(key, engine::BindTo(this, [this] { ... })) (engine/core/bind_to.h).
  SourceData Play(const std::string& key, std::function<void()> onEnded = {});
  // Stops the key's sources without callbacks (a repeat loop's row: ends the loop,
  // letting a play under way finish). onResult is accepted and never called.
  void Stop(const std::string& key, std::function<void(bool)> onResult = {});
  // A source of the key exists on its row's channel (also paused or waiting).
  bool IsPlaying(const std::string& key) const;

  void PlayEffectLoopWithInterval(const std::string& key, float delay, float interval);
  void StopEffectLoopWithInterval(const std::vector<std::string>& keys);
  void StopAllEffectLoopWithInterval();

 private:
  friend class SoundManager;
  bool HasEffectLoop(const std::string& key) const;
  SoundManager* Manager() const;
  // The current sheet's row, or null after the refusal's log line.
  std::shared_ptr<SoundSource> FindRow(const std::string& key) const;
  engine::Routine CPlayEffectLoopWithInterval(std::string key, float delay, float interval);

  engine::Ref<SoundManager> _manager;
  std::map<std::string, engine::RoutineHandle> _loopEffectDict;
};

}  // namespace Pavix::Module::Sound
