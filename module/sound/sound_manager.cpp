/*
 * Turns a play request into a child object under one of four channel roots and takes it down again
 * when it ends or is stopped. Plays by key look up the row in the current sheet, then join plays
 * by row in PlayRow, which picks a clip, applies the effect limit, builds the source and schedules
 * it. The manager keeps no list of sounds: stops, mutes, pauses and renames walk the roots'
 * children through SourcesUnder. Channel volumes, mute flags and overlap counts are members that
 * later plays read. InitSoundSourceData has to come before plays by key.
 */
#include "module/sound/sound_manager.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "module/sound/extension.h"
#include "module/sound/util.h"

namespace Pavix::Module::Sound {

using engine::AudioSource;
using engine::GameObject;

namespace {

// ChangeVolume pairs this array with its arguments by index, so the order here and there must stay
// the same.
constexpr ESoundType kChannels[] = {ESoundType::Bgm, ESoundType::Narration, ESoundType::Effect, ESoundType::UI};
constexpr const char* kNoSheetError = "_soundSourceDatas is null. 먼저 InitSoundSourceData를 호출하세요.";

// Each placeholder is three characters long and replaced once: "Bgm" with 2 gives "===[Bgm](2)"
// and the run of equals signs. Both must be in the format, because replace throws when find
// returns npos.
std::string RootName(const char* memberName, size_t count) {
  std::string name = SoundManager::_SOUND_ROOT_TYPE_NAME_FORMAT;
  name.replace(name.find("{0}"), 3, memberName);
  name.replace(name.find("{1}"), 3, std::to_string(count));
  return name;
}

}  // namespace

// Builds a separate list, so callers can destroy sources while looping over it. A null root gives
// an empty list, which lets stops, mutes and pauses do nothing when a channel root is gone.
std::vector<SourceObject*> SourcesUnder(const GameObject* root) {
  std::vector<SourceObject*> out;
  if (!root) return out;
  for (engine::Transform* child : root->transform()->children()) {
    GameObject* go = child->gameObject();
    if (!go->IsAlive()) continue;
    if (auto* source = go->GetComponent<SourceObject>()) out.push_back(source);
  }
  return out;
}

Sound::Extension* SoundManager::Extension() const { return _extension.Get(); }

void SoundManager::Awake() {
  PersistentSingleton::Awake();
  // Leaving here keeps a duplicate from building a second facade and a second set of roots.
  if (!IsAlive()) return;  // a duplicate
  GameObject* go = GameObject::Create("Extension");
  go->transform()->SetParent(transform(), false);
  auto* extension = go->AddComponent<Sound::Extension>();
  extension->_manager = this;
  _extension = extension;
  // ChannelOf returns a pointer to the root member, so this assignment fills _bgmAudioRoot and its
  // siblings.
  for (ESoundType type : kChannels) *ChannelOf(type).root = CreateRoot(type);
}

void SoundManager::Update() {
  // Runs before the cleanup, so the names still count the sources that end in this frame.
  RenameRoots();
  RunEndedSources();
}

void SoundManager::OnDestroy() { PersistentSingleton::OnDestroy(); }

// The root and mute entries are pointers, so writing through them changes the members, while
// volume is a copy taken at the call. UI leaves the switch for the last return, which also serves
// any value outside the enum.
SoundManager::Channel SoundManager::ChannelOf(ESoundType type) {
  switch (type) {
    case ESoundType::Bgm:
      return {&_bgmAudioRoot, &_onMuteBgm, _bgmVolume, "Bgm", "BGM"};
    case ESoundType::Narration:
      return {&_narrAudioRoot, &_onMuteNarration, _narrationVolume, "Narration", "NARRATION"};
    case ESoundType::Effect:
      return {&_effectAudioRoot, &_onMuteEffect, _effectVolume, "Effect", "EFFECT"};
    case ESoundType::UI:
      break;
  }
  return {&_uiAudioRoot, &_onMuteUI, _uiVolume, "UI", "UI"};
}

GameObject* SoundManager::RootOf(ESoundType type) const {
  // ChannelOf is not const because it hands out writable pointers; only the root is read here, so
  // the cast changes nothing.
  return const_cast<SoundManager*>(this)->ChannelOf(type).root->Get();
}

GameObject* SoundManager::CreateRoot(ESoundType type) {
  GameObject* root = GameObject::Create(RootName(ChannelOf(type).memberName, 0));
  root->transform()->SetParent(transform(), false);
  return root;
}

void SoundManager::InitSoundSourceData(std::shared_ptr<SoundSourceData> sheet) {
  if (!sheet) engine::LogWarning("SOUND: InitSoundSourceData was given no sheet; plays are refused until one is");
  // A null sheet replaces the current one as well. Handing in the same sheet again runs its Init
  // again.
  _soundSourceData = std::move(sheet);
  if (_soundSourceData) _soundSourceData->Init();
}

std::shared_ptr<SoundSource> SoundManager::GetSoundSourceByKey(const std::string& key) const {
  // Without a sheet this returns null quietly, whereas PlayByKey logs an error.
  return _soundSourceData ? _soundSourceData->GetSoundSourceByKey(key) : nullptr;
}

// --- Playing ------------------------------------------------------------------

SourceData SoundManager::PlayByKey(ESoundType channel, const std::string& key, int allowOverlapCount, bool loop,
                                   float delay, EndCallback endCallback) {
  // Both refusals below return a default record and drop the end callback unrun, so a caller must
  // not wait for it.
  if (!_soundSourceData) {
    engine::LogError(kNoSheetError);
    return {};
  }
  std::shared_ptr<SoundSource> row = Util::GetSoundSourceNull(_soundSourceData.get(), key);
  if (!row) {
    engine::LogError("SoundSource is null. 사운드를 찾을 수 없습니다. : " + key);
    engine::Log("길이가 0인 SourceData를 반환합니다.");
    return {};
  }
  return PlayRow(channel, *row, allowOverlapCount, loop, delay, std::move(endCallback));
}

SourceData SoundManager::PlayRow(ESoundType channel, const SoundSource& row, int allowOverlapCount, bool loop,
                                 float delay, EndCallback endCallback) {
  // A row without a usable clip is refused before any object or overlap count is made, so there is
  // nothing to undo.
  std::shared_ptr<engine::AudioClip> clip = row.HasClip() ? Util::SelectRandom(row.clips) : nullptr;
  if (!clip) return {};
  // Only effects look at the limit. With a limit of 2 and two live sources of the key, 2 >= 2
  // refuses the third play without a log line.
  if (channel == ESoundType::Effect && allowOverlapCount >= 0) {
    if (allowOverlapCount == 0) {
      engine::LogError("allowOverlapPlay : Please enter a value other than zero : " +
                       std::to_string(allowOverlapCount));
      return {};
    }
    if (GetSoundKeyOverlapCount(row.key) >= allowOverlapCount) return {};
  }
  Channel ch = ChannelOf(channel);
  GameObject* root = ch.root->Get();
  if (!root) *ch.root = root = CreateRoot(channel);  // destroyed from outside: made again
  // The number is how many sources were there before this one, so it can repeat: with 0 and 1
  // live, ending 0 makes the next one 1 again.
  const std::string name =
      "[" + std::string(ch.sourceTag) + "] " + std::to_string(SourcesUnder(root).size()) + " : " + row.key;
  AudioSource* source = GenerateAuidoSource(root, name);
  auto* record = source->gameObject()->AddComponent<SourceObject>();
  // Filled before PlayClip takes the clip away by move. The UI record carries no clip name, and
  // the BGM record shows a delay of 0 although its start still waits for the requested delay.
  record->sourceData = {row.key,
                        channel,
                        EAudioState::Playing,
                        clip->length(),
                        channel == ESoundType::UI ? std::string() : clip->name(),
                        channel == ESoundType::Bgm ? 0.0f : delay};
  record->OnEndCallback = std::move(endCallback);
  if (channel == ESoundType::Effect) {
    // The count and the flag are set together: the flag says this source holds one place, which
    // ReleaseOverlap later gives back.
    AddSoundKeyOverlapCount(row.key);
    record->_countsOverlap = true;
  }
  // Narration and UI ignore the loop argument, and BGM loops whatever it says.
  const bool loops = channel == ESoundType::Bgm || (channel == ESoundType::Effect && loop);
  // A channel volume of 0.5 and a row volume of 0.8 play at 0.4.
  PlayClip(source, std::move(clip), *ch.mute, loops, delay, ch.volume * row.volume);
  // The caller gets a copy; a later pause changes the state only in the source's own record.
  return record->sourceData;
}

void SoundManager::PlayClip(AudioSource* source, std::shared_ptr<engine::AudioClip> clip, bool mute, bool loop,
                            float delay, float volume) {
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->SetVolume(volume);
  source->SetMute(mute);
  // Asked once per play, at the request and not at the delayed start. This has to follow
  // SetVolume, which would otherwise undo the zero. A sound silenced here stays at 0 until
  // ChangeVolume or SetChannelVolume sets it.
  if (!CanPlayCustomCondition()) {
    engine::Log("SoundManager => 사운드 출력조건이 맞지 않아 사운드가 출력되지 않습니다.");
    source->SetVolume(0.0f);
  }
  // A negative or broken delay from a sheet starts at once rather than cutting the clip's start.
  const double wait = std::isfinite(delay) && delay > 0.0f ? delay : 0.0;
  // The start is a time on the audio clock: at 12.0 with a wait of 0.5 the clip begins at 12.5,
  // whatever the frame rate.
  source->PlayScheduled(engine::AudioSettings::dspTime() + wait);
}

AudioSource* SoundManager::GenerateAuidoSource(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* source = go->AddComponent<AudioSource>();
  // Keeps the source from starting by itself before PlayClip has set its clip, volume and start
  // time.
  source->SetPlayOnAwake(false);
  return source;
}

// --- Ending and stopping ------------------------------------------------------

void SoundManager::DestroyAudioSource(SourceObject* source) {
  if (!source) return;
  // Given back at once, so another play of the key in the same frame already sees the lower count.
  // The end callback is not run on this path.
  ReleaseOverlap(*source);
  if (auto* audio = source->GetComponent<AudioSource>()) audio->Stop();  // silent now, not at the frame's end
  engine::Destroy(source->gameObject());
}

void SoundManager::ReleaseOverlap(SourceObject& source) {
  // Clearing the flag makes a second call do nothing, so one source cannot give back two places.
  if (!source._countsOverlap) return;
  source._countsOverlap = false;
  MinusSoundKeyOverlapCount(source.sourceData.key);
}

void SoundManager::RunEndedSources() {
  // Gathered from all four channels before the first callback runs; the weak references show which
  // sources have since gone.
  std::vector<engine::Ref<SourceObject>> snapshot;
  for (ESoundType type : kChannels)
    for (SourceObject* source : SourcesUnder(RootOf(type))) snapshot.emplace_back(source);
  engine::Ref<SoundManager> self(this);
  for (const engine::Ref<SourceObject>& ref : snapshot) {
    SourceObject* source = ref.Get();
    if (!source) continue;  // destroyed by an earlier callback of this walk
    const AudioSource* audio = source->GetComponent<AudioSource>();
    // A looping source is not taken as ended even when it is silent. One that has lost its
    // AudioSource counts as ended unless its record says paused.
    if (audio && (audio->isPlaying() || audio->loop())) continue;
    // The record's state, not the audio part, tells a paused source from a finished one.
    if (source->sourceData.eState == EAudioState::Pause) continue;
    // Moved into a local so that the function stays alive while it runs, even if it destroys its
    // own source. The record is emptied explicitly because a moved-from std::function has no
    // defined content.
    EndCallback callback = std::move(source->OnEndCallback);
    source->OnEndCallback = nullptr;
    if (callback) callback();
    if (!self) return;  // the callback took the manager down with it
    // Looked up again, since the callback may have stopped this very source.
    if (SourceObject* still = ref.Get()) DestroyAudioSource(still);
  }
}

// Stops every source with the key, while the lookup by root and key below returns just the first.
void SoundManager::StopSoundByKey(GameObject* root, const std::string& key) {
  for (SourceObject* source : SourcesUnder(root))
    if (source->sourceData.key == key) DestroyAudioSource(source);
}

void SoundManager::StopAllSounds(GameObject* root) {
  for (SourceObject* source : SourcesUnder(root)) DestroyAudioSource(source);
}

// Several sources may share a key; the first in sibling order wins. The pointer is not owning, and
// the cleanup destroys the source once it ends, so do not keep it across frames.
SourceObject* SoundManager::GetSoundSourceByKey(GameObject* root, const std::string& key) const {
  for (SourceObject* source : SourcesUnder(root))
    if (source->sourceData.key == key) return source;
  return nullptr;
}

void SoundManager::RenameRoots() {
  // A missing root is skipped here; the next play on its channel makes it again.
  for (ESoundType type : kChannels)
    if (GameObject* root = RootOf(type)) root->SetName(RootName(ChannelOf(type).memberName, SourcesUnder(root).size()));
}

// --- Channel state ------------------------------------------------------------

void SoundManager::SetChannelMute(ESoundType type, bool on) {
  // The stored flag makes later plays start muted, and the loop then reaches the live ones. The
  // flag is kept even when the channel has no root.
  Channel ch = ChannelOf(type);
  *ch.mute = on;
  for (SourceObject* source : SourcesUnder(ch.root->Get()))
    if (auto* audio = source->GetComponent<AudioSource>()) audio->SetMute(on);
}

void SoundManager::SetChannelPause(ESoundType type, bool paused) {
  // No channel flag is stored, so a sound started after the pause plays normally.
  for (SourceObject* source : SourcesUnder(RootOf(type))) {
    // Without this state RunEndedSources could take the paused source for a finished one, run its
    // callback and destroy it.
    source->sourceData.eState = paused ? EAudioState::Pause : EAudioState::Playing;
    if (auto* audio = source->GetComponent<AudioSource>()) paused ? audio->Pause() : audio->UnPause();
  }
}

void SoundManager::SetChannelVolume(ESoundType type, float volume) {
  // Replaces the product set at the start: a source playing at 0.5 x 0.8 = 0.4 goes to 1.0 when
  // given 1.0, not to 0.8.
  for (SourceObject* source : SourcesUnder(RootOf(type)))
    if (auto* audio = source->GetComponent<AudioSource>()) audio->SetVolume(volume);
}

void SoundManager::SetDefaultVolume(std::optional<float> bgm, std::optional<float> narr, std::optional<float> effect,
                                    std::optional<float> ui) {
  // An absent value leaves the channel alone, while 0 is a real volume and silences later plays.
  if (bgm) _bgmVolume = *bgm;
  if (narr) _narrationVolume = *narr;
  if (effect) _effectVolume = *effect;
  if (ui) _uiVolume = *ui;
}

void SoundManager::ChangeVolume(std::optional<float> bgm, std::optional<float> narr, std::optional<float> effect,
                                std::optional<float> ui) {
  // Index 2 holds the effect volume because kChannels[2] is Effect.
  const std::optional<float> volumes[] = {bgm, narr, effect, ui};
  for (size_t i = 0; i < std::size(kChannels); ++i)
    if (volumes[i]) SetChannelVolume(kChannels[i], *volumes[i]);
}

// --- Play conditions and overlap counts -----------------------------------------

SoundManager::PlayConditionId SoundManager::AddPlayCustomCondition(std::function<bool()> condition) {
  // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
  // condition.
  _playableConditionFunc.emplace_back(++_nextConditionId, std::move(condition));
  return _nextConditionId;
}

void SoundManager::RemovePlayCustomCondition(PlayConditionId id) {
  std::erase_if(_playableConditionFunc, [id](const auto& entry) { return entry.first == id; });
}

bool SoundManager::CanPlayCustomCondition() const {
  // Changes made by a condition take effect at the next call. An empty function is passed over,
  // and with no conditions at all the answer is true.
  const auto conditions = _playableConditionFunc;  // a condition may add or remove conditions
  for (const auto& [id, condition] : conditions)
    if (condition && !condition()) return false;
  return true;
}

int SoundManager::GetSoundKeyOverlapCount(const std::string& key) const {
  // Uses find because operator[] would add a zero entry for each key asked about.
  auto it = _effectOverlapCountDic.find(key);
  return it == _effectOverlapCountDic.end() ? 0 : it->second;
}

void SoundManager::AddSoundKeyOverlapCount(const std::string& key) { ++_effectOverlapCountDic[key]; }

void SoundManager::MinusSoundKeyOverlapCount(const std::string& key) {
  auto it = _effectOverlapCountDic.find(key);
  if (it == _effectOverlapCountDic.end()) return;
  // The last place erases the entry, so 2 becomes 1 and 1 becomes no entry. The map thus holds
  // only keys with a count above zero, and an unknown key changes nothing.
  if (it->second <= 1)
    _effectOverlapCountDic.erase(it);
  else
    --it->second;
}

// The row is taken by value, so the coroutine keeps it alive through the wait.
engine::Routine SoundManager::CStopStateDelayForEditor(std::shared_ptr<SoundSource> row) {
  co_await engine::WaitForSeconds(1.0f);
  if (row) row->playing = false;
}

// --- The per-channel operations ------------------------------------------------

SourceData SoundManager::PlayBGMByKey(const std::string& key, float delay, EndCallback endCallback) {
  // The -1 and false only fill the parameters: PlayRow reads the limit and the loop flag for
  // effects alone.
  return PlayByKey(ESoundType::Bgm, key, -1, false, delay, std::move(endCallback));
}
SourceData SoundManager::PlayBGM(const SoundSource& row, float delay, EndCallback endCallback) {
  return PlayRow(ESoundType::Bgm, row, -1, false, delay, std::move(endCallback));
}
void SoundManager::StopBgmByKey(const std::string& key) { StopSoundByKey(RootOf(ESoundType::Bgm), key); }
void SoundManager::StopAllBgm() { StopAllSounds(RootOf(ESoundType::Bgm)); }
SourceObject* SoundManager::GetBGMByKey(const std::string& key) const {
  return GetSoundSourceByKey(RootOf(ESoundType::Bgm), key);
}
void SoundManager::MuteOnAllBgm() { SetChannelMute(ESoundType::Bgm, true); }
void SoundManager::MuteOffAllBgm() { SetChannelMute(ESoundType::Bgm, false); }
void SoundManager::PauseAllBgm() { SetChannelPause(ESoundType::Bgm, true); }
void SoundManager::ResumeAllBgm() { SetChannelPause(ESoundType::Bgm, false); }

SourceData SoundManager::PlayNarrationByKey(const std::string& key, float delay, EndCallback endCallback) {
  return PlayByKey(ESoundType::Narration, key, -1, false, delay, std::move(endCallback));
}
SourceData SoundManager::PlayNarration(const SoundSource& row, float delay, EndCallback endCallback) {
  return PlayRow(ESoundType::Narration, row, -1, false, delay, std::move(endCallback));
}
void SoundManager::StopNarrByKey(const std::string& key) { StopSoundByKey(RootOf(ESoundType::Narration), key); }
void SoundManager::StopAllNarr() { StopAllSounds(RootOf(ESoundType::Narration)); }
SourceObject* SoundManager::GetNarrationByKey(const std::string& key) const {
  return GetSoundSourceByKey(RootOf(ESoundType::Narration), key);
}
void SoundManager::MuteOnAllNarr() { SetChannelMute(ESoundType::Narration, true); }
void SoundManager::MuteOffAllNarr() { SetChannelMute(ESoundType::Narration, false); }
void SoundManager::PauseAllNarr() { SetChannelPause(ESoundType::Narration, true); }
void SoundManager::ResumeAllNarr() { SetChannelPause(ESoundType::Narration, false); }

SourceData SoundManager::PlayEffectByKey(const std::string& key, int allowOverlapCount, bool loop, float delay,
                                         EndCallback endCallback) {
  // Effects are the one channel whose limit and loop flag come from the caller.
  return PlayByKey(ESoundType::Effect, key, allowOverlapCount, loop, delay, std::move(endCallback));
}
SourceData SoundManager::PlayEffect(const SoundSource& row, int allowOverlapCount, bool loop, float delay,
                                    EndCallback endCallback) {
  return PlayRow(ESoundType::Effect, row, allowOverlapCount, loop, delay, std::move(endCallback));
}
// Each source stopped gives its place back, so a limited effect can be played again at once.
void SoundManager::StopEffectByKey(const std::string& key) { StopSoundByKey(RootOf(ESoundType::Effect), key); }
void SoundManager::StopAllEffect() { StopAllSounds(RootOf(ESoundType::Effect)); }
SourceObject* SoundManager::GetEffectByKey(const std::string& key) const {
  return GetSoundSourceByKey(RootOf(ESoundType::Effect), key);
}
void SoundManager::MuteOnAllEffect() { SetChannelMute(ESoundType::Effect, true); }
void SoundManager::MuteOffAllEffect() { SetChannelMute(ESoundType::Effect, false); }
void SoundManager::PauseAllEffect() { SetChannelPause(ESoundType::Effect, true); }
void SoundManager::ResumeAllEffect() { SetChannelPause(ESoundType::Effect, false); }

SourceData SoundManager::PlayUIByKey(const std::string& key, float delay, EndCallback endCallback) {
  return PlayByKey(ESoundType::UI, key, -1, false, delay, std::move(endCallback));
}
SourceData SoundManager::PlayUI(const SoundSource& row, float delay, EndCallback endCallback) {
  return PlayRow(ESoundType::UI, row, -1, false, delay, std::move(endCallback));
}
void SoundManager::StopUIByKey(const std::string& key) { StopSoundByKey(RootOf(ESoundType::UI), key); }
void SoundManager::StopAllUI() { StopAllSounds(RootOf(ESoundType::UI)); }
SourceObject* SoundManager::GetUIByKey(const std::string& key) const {
  return GetSoundSourceByKey(RootOf(ESoundType::UI), key);
}
void SoundManager::MuteOnAllUI() { SetChannelMute(ESoundType::UI, true); }
void SoundManager::MuteOffAllUI() { SetChannelMute(ESoundType::UI, false); }
void SoundManager::PauseAllUI() { SetChannelPause(ESoundType::UI, true); }
void SoundManager::ResumeAllUI() { SetChannelPause(ESoundType::UI, false); }

void SoundManager::StopAll() {
  // None of the stopped sounds runs its end callback, so work waiting on one will not happen.
  for (ESoundType type : kChannels) StopAllSounds(RootOf(type));
}
void SoundManager::MuteOnAll() {
  // Sets all four flags, so sounds started later are muted too until their channel is switched
  // back.
  for (ESoundType type : kChannels) SetChannelMute(type, true);
}
void SoundManager::MuteOffAll() {
  for (ESoundType type : kChannels) SetChannelMute(type, false);
}
void SoundManager::PauseAll() {
  for (ESoundType type : kChannels) SetChannelPause(type, true);
}
void SoundManager::ResumeAll() {
  // Also resumes channels that were paused one by one before, since nothing records which call
  // paused them.
  for (ESoundType type : kChannels) SetChannelPause(type, false);
}

}  // namespace Pavix::Module::Sound
