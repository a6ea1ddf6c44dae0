// SoundManager: every sound of the game, played by sheet key on four channels
// (background music, narration, effect, UI).
//
// Ownership: a persistent singleton (kept across scene loads). Its object carries
// the facade "Extension" (extension.h, what game code calls) and the four channel
// roots, named "===[Bgm](n)===..." with n the live sources under each. Each play
// makes one source object "[BGM] n : key" under its root, with an AudioSource and
// a SourceObject (record + end callback), started on the audio clock after the
// delay. The current sheet is the one last handed to InitSoundSourceData.
//
// Frame: the cleanup runs in the manager's Update. A source that is neither
// playing (a scheduled start still waiting counts as playing), looping nor paused
// runs its end callback and is destroyed; that is the frame after the clip ran out
// (the audio part notices ends in FramePhase::Audio). Stopped sources never run
// their callback. The cleanup walks a snapshot: a callback may play, stop, stop all
// or load a scene; a source it destroys is skipped, so each callback runs at most
// once, and sounds it starts are looked at from the next frame on.
//
// Overlap: effects count their live sources per key; every destruction of an
// effect source (stop by key, stop all, the cleanup, or its object destroyed by
// other means) gives its place back.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "module/core/singleton.h"
#include "module/sound/sound_source_data.h"
#include "module/sound/source_data.h"
#include "module/sound/source_object.h"

namespace Pavix::Module::Sound {

class Extension;

class SoundManager : public Core::PersistentSingleton<SoundManager> {
 public:
  // End callbacks of the Play* family outlive the frame (and often the scene that
  // asked): callers bind them to their owner, engine::BindTo(this, fn)
  // (engine/core/bind_to.h), so a callback whose owner is gone does nothing.
  using EndCallback = std::function<void()>;
  using PlayConditionId = uint64_t;

  static constexpr const char* _SOUND_ROOT_TYPE_NAME_FORMAT = "===[{0}]({1})==========================================";

  // Channel volumes for later plays (1 at first); a play uses channel x row volume.
  float BgmVolume() const { return _bgmVolume; }
  void SetBgmVolume(float v) { _bgmVolume = v; }
  float NarrationVolume() const { return _narrationVolume; }
  void SetNarrationVolume(float v) { _narrationVolume = v; }
  float EffectVolume() const { return _effectVolume; }
  void SetEffectVolume(float v) { _effectVolume = v; }
  float UIVolume() const { return _uiVolume; }
  void SetUIVolume(float v) { _uiVolume = v; }

  // The facade on the child object "Extension".
  Sound::Extension* Extension() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Makes `sheet` current and runs its Init (localised rows reload from the pack).
  void InitSoundSourceData(std::shared_ptr<SoundSourceData> sheet);
  const std::shared_ptr<SoundSourceData>& CurrentSoundSourceData() const { return _soundSourceData; }
  // The current sheet's row of `key`, or null.
  std::shared_ptr<SoundSource> GetSoundSourceByKey(const std::string& key) const;

  // Background music: always loops.
  SourceData PlayBGMByKey(const std::string& key, float delay = 0.0f, EndCallback endCallback = {});
  SourceData PlayBGM(const SoundSource& row, float delay = 0.0f, EndCallback endCallback = {});
  void StopBgmByKey(const std::string& key);
  void StopAllBgm();
  SourceObject* GetBGMByKey(const std::string& key) const;
  void MuteOnAllBgm();
  void MuteOffAllBgm();
  void PauseAllBgm();
  void ResumeAllBgm();

  // Narration: never loops; narrations overlap freely.
  SourceData PlayNarrationByKey(const std::string& key, float delay = 0.0f, EndCallback endCallback = {});
  SourceData PlayNarration(const SoundSource& row, float delay = 0.0f, EndCallback endCallback = {});
  void StopNarrByKey(const std::string& key);
  void StopAllNarr();
  SourceObject* GetNarrationByKey(const std::string& key) const;
  void MuteOnAllNarr();
  void MuteOffAllNarr();
  void PauseAllNarr();
  void ResumeAllNarr();

  // Effect: loops when asked; allowOverlapCount > 0 limits the live sources of
  // the key, < 0 is no limit, 0 is refused with an error line.
  SourceData PlayEffectByKey(const std::string& key, int allowOverlapCount = -1, bool loop = false, float delay = 0.0f,
                             EndCallback endCallback = {});
  SourceData PlayEffect(const SoundSource& row, int allowOverlapCount = -1, bool loop = false, float delay = 0.0f,
                        EndCallback endCallback = {});
  void StopEffectByKey(const std::string& key);
  void StopAllEffect();
  SourceObject* GetEffectByKey(const std::string& key) const;
  void MuteOnAllEffect();
  void MuteOffAllEffect();
  void PauseAllEffect();
  void ResumeAllEffect();

  // UI: never loops.
  SourceData PlayUIByKey(const std::string& key, float delay = 0.0f, EndCallback endCallback = {});
  SourceData PlayUI(const SoundSource& row, float delay = 0.0f, EndCallback endCallback = {});
  void StopUIByKey(const std::string& key);
  void StopAllUI();
  SourceObject* GetUIByKey(const std::string& key) const;
  void MuteOnAllUI();
  void MuteOffAllUI();
  void PauseAllUI();
  void ResumeAllUI();

  // The channel operation on all four, in the order BGM, narration, effect, UI.
  // StopAll leaves the facade's repeat loops running.
  void StopAll();
  void MuteOnAll();
  void MuteOffAll();
  void PauseAll();
  void ResumeAll();

  // Sets the given channel volumes (later plays only).
  void SetDefaultVolume(std::optional<float> bgm = {}, std::optional<float> narr = {}, std::optional<float> effect = {},
                        std::optional<float> ui = {});
  // Sets every live source of each given channel to exactly that volume; the
  // channel volumes stay as they are.
  void ChangeVolume(std::optional<float> bgm = {}, std::optional<float> narr = {}, std::optional<float> effect = {},
                    std::optional<float> ui = {});

  // Play conditions: while any returns false, sounds still play (and end, and run
  // their callbacks) but at volume 0. Evaluated in the order added, stopping at the
  // first false. Remove by the id Add returned.
  PlayConditionId AddPlayCustomCondition(std::function<bool()> condition);
  void RemovePlayCustomCondition(PlayConditionId id);
  bool CanPlayCustomCondition() const;

  // Live effect sources of `key` (0 when none).
  int GetSoundKeyOverlapCount(const std::string& key) const;

  // Inspector support: clears the row's marker after 1 s. No game code runs it.
  engine::Routine CStopStateDelayForEditor(std::shared_ptr<SoundSource> row);

 private:
  friend class SourceObject;
  struct Channel {
    engine::Ref<engine::GameObject>* root;
    bool* mute;
    float volume;
    const char* memberName;  // "Bgm"
    const char* sourceTag;   // "BGM"
  };
  Channel ChannelOf(ESoundType type);
  engine::GameObject* RootOf(ESoundType type) const;
  engine::GameObject* CreateRoot(ESoundType type);

  SourceData PlayByKey(ESoundType channel, const std::string& key, int allowOverlapCount, bool loop, float delay,
                       EndCallback endCallback);
  SourceData PlayRow(ESoundType channel, const SoundSource& row, int allowOverlapCount, bool loop, float delay,
                     EndCallback endCallback);
  void PlayClip(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip, bool mute, bool loop, float delay,
                float volume);
  engine::AudioSource* GenerateAuidoSource(engine::GameObject* parent, const std::string& name);
  void DestroyAudioSource(SourceObject* source);
  void StopSoundByKey(engine::GameObject* root, const std::string& key);
  void StopAllSounds(engine::GameObject* root);
  SourceObject* GetSoundSourceByKey(engine::GameObject* root, const std::string& key) const;
  void SetChannelMute(ESoundType type, bool on);
  void SetChannelPause(ESoundType type, bool paused);
  void SetChannelVolume(ESoundType type, float volume);
  void AddSoundKeyOverlapCount(const std::string& key);
  void MinusSoundKeyOverlapCount(const std::string& key);
  void ReleaseOverlap(SourceObject& source);
  void RenameRoots();
  void RunEndedSources();

  float _bgmVolume = 1.0f;
  float _narrationVolume = 1.0f;
  float _effectVolume = 1.0f;
  float _uiVolume = 1.0f;
  engine::Ref<Sound::Extension> _extension;
  bool _onMuteBgm = false;
  bool _onMuteNarration = false;
  bool _onMuteEffect = false;
  bool _onMuteUI = false;
  std::vector<std::pair<PlayConditionId, std::function<bool()>>> _playableConditionFunc;
  PlayConditionId _nextConditionId = 0;
  engine::Ref<engine::GameObject> _bgmAudioRoot;
  engine::Ref<engine::GameObject> _narrAudioRoot;
  engine::Ref<engine::GameObject> _effectAudioRoot;
  engine::Ref<engine::GameObject> _uiAudioRoot;
  std::unordered_map<std::string, int> _effectOverlapCountDic;
  std::shared_ptr<SoundSourceData> _soundSourceData;
};

// Children of `root` that carry a live SourceObject, in sibling order.
std::vector<SourceObject*> SourcesUnder(const engine::GameObject* root);

}  // namespace Pavix::Module::Sound
