// LocalizeResourceManager: every text, localised picture and localised clip of
// the app, served from one language pack chosen by the device language.
//
// Road of a start: LoadBundleProcess picks the pack ("english" for languages
// without one). The setting "debug" chooses how it is opened: a debug build opens
// <streaming assets>/<pack> at once; a release build first removes the pack named
// under "asset_bundle_key" when it differs and the service holds it, then
// retrieves the pack through AssetBundleDownloader (progress, the cellular-data
// confirmation), falling back to the English pack of the streaming assets. The
// stored name is written only when a pack opens from the streaming assets and
// after a successful removal. LoadTextDataFromBundle then reads the string table
// once per manager (the manager lives for the whole run).
//
// Lookups never fail: a missing text is "", a missing picture, text asset or clip
// is null. GetStringByKey shapes Arabic-pack texts (except the keys that their
// callers format and shape themselves) and turns the two characters "\n" into a
// line break. Fallback texts (GetDefaultStringByKey) come from the resource
// "default_localize_text" and work before any pack. The font swap
// (GetTextFontChange, SetTextFont, ApplyFontSwap) follows the device language.
//
// A persistent singleton (Instance() creates it with its downloader); main thread
// only. onResult of LoadBundleProcess runs exactly once, unless the cellular-data
// confirmation is refused, which quits the app. Callbacks may call the manager.
// The pack may arrive after the scene that asked for it is gone: callers bind
// onProgress and onResult to their owner, engine::BindTo(this, fn)
// (engine/core/bind_to.h), so they do nothing once it is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/core/bind_to.h"
#include "engine/core/core.h"
#include "engine/device/system_language.h"
#include "engine/packs/asset_pack.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "module/core/singleton.h"
#include "module/localize/asset_bundle_downloader.h"
#include "module/localize/bundle_request_error.h"

namespace engine::ui {
class Text;
}

namespace Pavix::Module::Localize {

class LocalizeResourceManager : public Core::PersistentSingleton<LocalizeResourceManager> {
 public:
  static constexpr const char* ASSET_BUNDLE_KEY = "asset_bundle_key";
  static constexpr const char* DEFAULT_LANGAUGE = "english";
  static constexpr const char* DEFAULT_TEXT_PATH = "default_localize_text";

  using ResultCallback = std::function<void(bool, std::shared_ptr<bundleRequestError>)>;

  void Awake() override;

  // Chooses and opens the pack; onResult(a pack is open, a non-null report).
  void LoadBundleProcess(std::function<void(float)> onProgress, ResultCallback onResult);
  // Reads the pack's XML table once; later calls (any name) change nothing. False
  // when the table stopped part-way at a fault (a repeated key, malformed text):
  // the entries before it stay, the reader's error line names it, and the table
  // is not read again. The start-up logs that and goes on.
  bool LoadTextDataFromBundle(const std::string& stringDataName);

  std::string GetStringByKey(const std::string& key) const;
  std::string GetDefaultStringByKey(const std::string& key) const;

  // A sprite over the whole pack texture: centre pivot, 100 pixels per unit.
  std::shared_ptr<engine::Sprite> GetSpriteByName(const std::string& imgName) const;
  std::shared_ptr<engine::Texture2D> GetTextureByName(const std::string& imgName) const;
  std::shared_ptr<engine::TextAsset> GetTextAssetByName(const std::string& fileName) const;
  std::shared_ptr<engine::AudioClip> GetAudioClipByName(const std::string& fileName) const;
  bool HasAssetBundle() const { return _assetBundle != nullptr; }

  // Opens the English pack of the streaming assets as the current pack.
  bool LoadStreamingAssetDefault();
  static std::string GetAssetBundleNameByLanguage(engine::SystemLanguage language);

  // The device language wants the replacement fonts.
  bool GetTextFontChange() const;
  // The replacement for a font of this name; null when the name holds "NotoSans".
  std::shared_ptr<engine::text::Font> SetTextFont(const std::string& fontName);
  // The swap as every caller applies it: when GetTextFontChange(), the text's font
  // becomes SetTextFont(its font's name) unless that gives none.
  void ApplyFontSwap(engine::ui::Text& text);

  std::string GetPrevBundleName() const;
  void SaveBundleName(const std::string& bundleName);

  // The open pack is the Arabic one: pack texts are shaped for display.
  bool isUseArabic = false;

 private:
  AssetBundleDownloader* Downloader();
  // Opens <streaming assets>/<name> as the current pack; stores the name when it opens.
  bool LoadStreamingAsset(const std::string& bundleName);
  void LoadReleaseBundle(const std::string& bundleName, std::function<void(float)> onProgress,
                         ResultCallback onResult);
  void RetrieveBundle(const std::string& bundleName, std::function<void(float)> onProgress, ResultCallback onResult);

  engine::Ref<AssetBundleDownloader> _assetBundleDownloader;
  std::shared_ptr<engine::AssetPack> _assetBundle;
  std::optional<std::unordered_map<std::string, std::string>> _stringDataDict;
  bool _init = false;
  std::shared_ptr<engine::text::Font> _fontNotoSansBold;
  std::shared_ptr<engine::text::Font> _fontNotoSansRegular;
};

}  // namespace Pavix::Module::Localize
