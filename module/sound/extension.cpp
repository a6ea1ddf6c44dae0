/*
 * Routes a sheet key to the manager's channel for its row type. Play and Stop look the row up and
 * switch on its type; the manager does the actual playing. Repeat loops are the exception: they
 * run here as coroutines, with their handles kept by key, and reach the manager once per round.
 * Play and Stop decide with the same predicate whether a row is such a loop, so what one starts
 * the other finds.
 */
#include "module/sound/extension.h"

#include "module/sound/sound_manager.h"

namespace Pavix::Module::Sound {

namespace {

// A looping effect with interval 0 is not a repeat loop: it goes to the manager as an ordinary
// looping source. With interval 1.5 it becomes a coroutine here.
bool IsRepeatLoop(const SoundSource& row) { return row.type == ESoundType::Effect && row.loop && row.interval > 0.0f; }

}  // namespace

SoundManager* Extension::Manager() const { return _manager.Get(); }

// A missing manager gives null silently; a missing sheet or an unknown key is logged as an error.
std::shared_ptr<SoundSource> Extension::FindRow(const std::string& key) const {
  SoundManager* m = Manager();
  if (!m) return nullptr;
  if (!m->CurrentSoundSourceData()) {
    engine::LogError("_soundSourceDatas is null. 먼저 InitSoundSourceData를 호출하세요.");
    return nullptr;
  }
  std::shared_ptr<SoundSource> row = m->GetSoundSourceByKey(key);
  if (!row) engine::LogError("사운드 소스를 찾을 수 없습니다. " + key);
  return row;
}

SourceData Extension::Play(const std::string& key, std::function<void()> onEnded) {
  std::shared_ptr<SoundSource> row = FindRow(key);
  if (!row) return {};
  SoundManager* m = Manager();
  switch (row->type) {
    case ESoundType::Bgm:
      // The request is dropped whole, its onEnded included; the running music keeps the callback
      // it was started with.
      if (IsPlaying(key)) return {};
      // Must come before the play, or it would stop the new music as well.
      m->StopAllBgm();
      return m->PlayBGMByKey(key, row->delay, std::move(onEnded));
    case ESoundType::Narration:
      return m->PlayNarrationByKey(key, row->delay, std::move(onEnded));
    case ESoundType::Effect:
      if (IsRepeatLoop(*row)) {
        PlayEffectLoopWithInterval(key, row->delay, row->interval);
        SourceData looping;
        // The same record comes back when the loop was already running and nothing new was
        // started.
        looping.length = -1.0f;
        return looping;
      }
      return m->PlayEffectByKey(key, row->overlap, row->loop, row->delay, std::move(onEnded));
    case ESoundType::UI:
      return m->PlayUIByKey(key, row->delay, std::move(onEnded));
  }
  return {};
}

void Extension::Stop(const std::string& key, std::function<void(bool)> onResult) {
  (void)onResult;
  SoundManager* manager = Manager();
  if (!manager || !manager->CurrentSoundSourceData()) return;  // no sheet: nothing plays, nothing to stop
  std::shared_ptr<SoundSource> row = FindRow(key);
  if (!row) return;
  SoundManager* m = Manager();
  switch (row->type) {
    case ESoundType::Bgm:
      m->StopBgmByKey(key);
      break;
    case ESoundType::Narration:
      m->StopNarrByKey(key);
      break;
    case ESoundType::Effect:
      if (IsRepeatLoop(*row))
        StopEffectLoopWithInterval({key});
      else
        m->StopEffectByKey(key);
      break;
    case ESoundType::UI:
      m->StopUIByKey(key);
      break;
  }
}

bool Extension::IsPlaying(const std::string& key) const {
  SoundManager* m = Manager();
  // Asks the manager directly instead of FindRow, so a query for an unknown key is false without
  // an error in the log. For a repeat loop the answer is also false in the pause between two
  // plays.
  std::shared_ptr<SoundSource> row = m ? m->GetSoundSourceByKey(key) : nullptr;
  if (!row) return false;
  switch (row->type) {
    case ESoundType::Bgm:
      return m->GetBGMByKey(key) != nullptr;
    case ESoundType::Narration:
      return m->GetNarrationByKey(key) != nullptr;
    case ESoundType::Effect:
      return m->GetEffectByKey(key) != nullptr;
    case ESoundType::UI:
      return m->GetUIByKey(key) != nullptr;
  }
  return false;
}

bool Extension::HasEffectLoop(const std::string& key) const {
  auto it = _loopEffectDict.find(key);
  // A routine that ended by itself leaves its entry behind, so finding the key is not enough.
  return it != _loopEffectDict.end() && it->second.IsRunning();
}

void Extension::PlayEffectLoopWithInterval(const std::string& key, float delay, float interval) {
  // While a loop runs, a second call is ignored, including its delay and interval.
  if (HasEffectLoop(key)) return;
  _loopEffectDict[key] = StartCoroutine(CPlayEffectLoopWithInterval(key, delay, interval));
}

void Extension::StopEffectLoopWithInterval(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    auto it = _loopEffectDict.find(key);
    if (it == _loopEffectDict.end()) continue;
    // Stop before erasing: the entry holds the handle needed to stop the routine.
    StopCoroutine(it->second);
    _loopEffectDict.erase(it);
  }
}

void Extension::StopAllEffectLoopWithInterval() {
  for (auto& [key, routine] : _loopEffectDict) StopCoroutine(routine);
  _loopEffectDict.clear();
}

// The key is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine Extension::CPlayEffectLoopWithInterval(std::string key, float delay, float interval) {
  co_await engine::WaitForSeconds(delay);
  while (true) {
    // Fetched anew each round, as the manager may have gone during the wait.
    SoundManager* m = Manager();
    if (!m) co_return;
    SourceData played = m->PlayEffectByKey(key, -1, false, 0.0f, {});
    // Counted from the start of the play: a 0.5 s clip with interval 1.5 starts every 2 s, give or
    // take a frame.
    co_await engine::WaitForSeconds(played.length + interval);
  }
}

}  // namespace Pavix::Module::Sound
