/*
 * Opens the language pack that fits the device and serves texts, pictures, sounds and fonts for
 * it. A debug build opens the pack from the streaming assets at once; a release build first
 * removes the stored earlier pack if it is still on the device, then retrieves the new one and
 * falls back to English from the streaming assets. Both roads end in one open pack that the
 * lookups share. Pack texts need LoadTextDataFromBundle after the load, while the default texts
 * work without a pack.
 */
#include "module/localize/localize_resource_manager.h"

#include <algorithm>
#include <array>

#include "engine/device/application.h"
#include "engine/storage/player_prefs.h"
#include "engine/text/arabic_shaper.h"
#include "engine/text/install.h"
#include "engine/ui/text.h"
#include "module/localize/default_text.h"
#include "module/localize/xml_manager.h"

namespace Pavix::Module::Localize {
namespace {

using engine::SystemLanguage;

// Keys whose callers format the text first and shape the result themselves.
constexpr std::array<const char*, 5> kUnshapedKeys{"maintenance", "parents_gate", "yellow", "blue", "green"};
// Exempt in GetDefaultStringByKey alone; the list above applies to texts from the pack.
constexpr const char* kUnshapedDefaultKey = "terms";

// The two characters backslash and n, as the tables write a line break.
std::string WithLineBreaks(const std::string& text) {
  // The stored four characters a, backslash, n, b become three: a, a line break, b. A backslash at
  // the very end, or before another letter, is copied as it is.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void LocalizeResourceManager::Awake() {
  PersistentSingleton::Awake();
  // A manager that did not survive the base's Awake must not go on to add a downloader to its
  // object.
  if (!IsAlive()) return;
  Downloader();  // the downloader is a required companion on the manager's object
}

AssetBundleDownloader* LocalizeResourceManager::Downloader() {
  // Looks for a component already on the object before adding one, so the object does not end up
  // with two downloaders, and remembers it for later calls.
  if (!_assetBundleDownloader) {
    AssetBundleDownloader* d = GetComponent<AssetBundleDownloader>();
    _assetBundleDownloader = d ? d : gameObject()->AddComponent<AssetBundleDownloader>();
  }
  return _assetBundleDownloader.Get();
}

// Both Chinese values share one pack, and a language without a case of its own gets the default
// pack, so the result is always a usable name.
std::string LocalizeResourceManager::GetAssetBundleNameByLanguage(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Arabic: return "arabic";
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: return "chinese";
    case SystemLanguage::English: return "english";
    case SystemLanguage::French: return "french";
    case SystemLanguage::German: return "german";
    case SystemLanguage::Indonesian: return "indonesian";
    case SystemLanguage::Japanese: return "japanese";
    case SystemLanguage::Korean: return "korean";
    case SystemLanguage::Portuguese: return "portuguese";
    case SystemLanguage::Spanish: return "spanish";
    case SystemLanguage::Vietnamese: return "vietnamese";
    default: return DEFAULT_LANGAUGE;
  }
}

void LocalizeResourceManager::LoadBundleProcess(std::function<void(float)> onProgress, ResultCallback onResult) {
  const SystemLanguage language = engine::Application::systemLanguage();
  const std::string bundleName = GetAssetBundleNameByLanguage(language);
  const bool debug = engine::Application::isDebugBuild();
  engine::Log(std::string("#: Device Language : <b>") + engine::SystemLanguageName(language) +
              "</b> => Download Bundle : <b>" + bundleName + "</b>");
  engine::Log(std::string("#: isDebugBuild : <b>") + BoolText(debug) + "</b>");
  // Past this line the load is finished before the call returns: onResult runs inside it and
  // onProgress is not called. The debug road hands over a plain base report, even when the pack
  // opened.
  if (!debug) return LoadReleaseBundle(bundleName, std::move(onProgress), std::move(onResult));

  const bool opened = LoadStreamingAsset(bundleName);
  isUseArabic = bundleName == "arabic";
  if (onResult) onResult(opened, std::make_shared<bundleRequestError>());
}

void LocalizeResourceManager::LoadReleaseBundle(const std::string& bundleName, std::function<void(float)> onProgress,
                                                ResultCallback onResult) {
  engine::Log("Load Assetbundle Android");
  const std::string prevName = GetPrevBundleName();
  // Removal comes first only if an earlier, different pack is stored and still on the device. With
  // "english" stored and a German device, English is removed before German is retrieved; with
  // "german" stored, the retrieval starts directly.
  if (prevName.empty() || prevName == bundleName || !Downloader()->IsDownloaded(prevName))
    return RetrieveBundle(bundleName, std::move(onProgress), std::move(onResult));

  // The answer comes in a later frame, when the manager may be gone. The reference then gives
  // null, and the load ends without a result.
  engine::Ref<LocalizeResourceManager> self(this);
  Downloader()->RemoveAssetBundle(prevName, [self, bundleName, onProgress = std::move(onProgress),
                                             onResult = std::move(onResult)](bool removed) mutable {
    LocalizeResourceManager* m = self.Get();
    if (!m) return;
    // Saved before the retrieval, since the old pack is already gone. After a failed removal the
    // old name stays, so the next start tries to remove that pack again. A failed removal does not
    // stop the retrieval.
    if (removed) m->SaveBundleName(bundleName);
    m->RetrieveBundle(bundleName, std::move(onProgress), std::move(onResult));
  });
}

void LocalizeResourceManager::RetrieveBundle(const std::string& bundleName, std::function<void(float)> onProgress,
                                             ResultCallback onResult) {
  engine::Ref<LocalizeResourceManager> self(this);
  auto done = [self, bundleName, onResult = std::move(onResult)](std::shared_ptr<engine::AssetPack> pack,
                                                                 std::shared_ptr<bundleRequestError> error) {
    LocalizeResourceManager* m = self.Get();
    if (!m) return;
    // Replaces the pack held so far, also with null after a failure, so the test below sees this
    // retrieval's outcome and not an older pack.
    m->_assetBundle = std::move(pack);
    if (!m->_assetBundle)
      m->LoadStreamingAssetDefault();  // isUseArabic stays as it was
    else
      m->isUseArabic = bundleName == "arabic";
    // Success means that some pack is open, which may be the English fallback. A caller who wants
    // to know whether the retrieval itself worked has to look at the report.
    if (onResult) onResult(m->HasAssetBundle(), std::move(error));
  };
  Downloader()->LoadAssetBundle(bundleName, std::move(onProgress), std::move(done));
}

bool LocalizeResourceManager::LoadStreamingAsset(const std::string& bundleName) {
  engine::Log("Load Assetbundle StreamingAssets");
  // The earlier pack is let go even if this one does not open. The name is saved only after a
  // successful open, so the store never names a file that failed here.
  _assetBundle = engine::AssetPack::Open(engine::Engine::Current()->streamingAssetsPath() + "/" + bundleName);
  if (_assetBundle) SaveBundleName(bundleName);
  return HasAssetBundle();
}

bool LocalizeResourceManager::LoadStreamingAssetDefault() { return LoadStreamingAsset(DEFAULT_LANGAUGE); }

bool LocalizeResourceManager::LoadTextDataFromBundle(const std::string& stringDataName) {
  // Without a pack the call returns before _init is set, so it can be repeated once a pack is
  // open. After the first real attempt further calls do nothing, even with another table name.
  if (_init || !_assetBundle) return true;
  _init = true;
  std::shared_ptr<engine::TextAsset> asset = _assetBundle->LoadText(stringDataName);
  if (!asset) {
    engine::LogError("Can not found TextAsset : " + stringDataName);
    return true;
  }
  // A fault in the table is logged by the reader; what came before it stays, and
  // the caller hears that the table stopped part-way.
  return XmlManager::ReadXmlToDicString(*asset, _stringDataDict.emplace());
}

std::string LocalizeResourceManager::GetStringByKey(const std::string& key) const {
  if (!_stringDataDict) return "";
  auto it = _stringDataDict->find(key);
  if (it == _stringDataDict->end()) return "";
  const bool exempt = std::find(kUnshapedKeys.begin(), kUnshapedKeys.end(), key) != kUnshapedKeys.end();
  // Shaping sees the raw text with its two-character breaks; the real line breaks are put in
  // afterwards. Texts are stored unshaped and converted anew on each lookup.
  return WithLineBreaks(isUseArabic && !exempt ? engine::text::ShapeArabic(it->second) : it->second);
}

std::string LocalizeResourceManager::GetDefaultStringByKey(const std::string& key) const {
  // Goes through the resources and not the pack, so it can serve messages shown before or without
  // a successful load.
  std::shared_ptr<DefaultText> texts = engine::Resources::Load<DefaultText>(DEFAULT_TEXT_PATH);
  if (!texts) {
    engine::LogWarning(std::string("LOCALIZE: no fallback texts \"") + DEFAULT_TEXT_PATH + "\"; \"" + key + "\" is empty");
    return "";
  }
  const LocalData* local = texts->GetLocalData();
  if (!local) {
    engine::LogWarning("LOCALIZE: the fallback texts have neither the device language nor English; \"" + key +
                       "\" is empty");
    return "";
  }
  // With a repeated key the first entry counts. A key that is absent gives an empty text without a
  // log line, unlike the two cases above.
  auto it = std::find_if(local->dataList.begin(), local->dataList.end(),
                         [&](const StringData& d) { return d.key == key; });
  if (it == local->dataList.end()) return "";
  // Decided by the device language, because isUseArabic says nothing until a pack has been loaded.
  const bool shape = engine::Application::systemLanguage() == SystemLanguage::Arabic && key != kUnshapedDefaultKey;
  return WithLineBreaks(shape ? engine::text::ShapeArabic(it->value) : it->value);
}

std::shared_ptr<engine::Texture2D> LocalizeResourceManager::GetTextureByName(const std::string& imgName) const {
  return _assetBundle ? _assetBundle->Load<engine::Texture2D>(engine::PackAssetKind::Texture, imgName) : nullptr;
}

std::shared_ptr<engine::Sprite> LocalizeResourceManager::GetSpriteByName(const std::string& imgName) const {
  std::shared_ptr<engine::Texture2D> texture = GetTextureByName(imgName);
  if (!texture) return nullptr;
  // Covers the full picture: a texture of 200 by 100 gives the rectangle 0, 0, 200, 100. The
  // sprite is not kept here, so callers who need it often should hold on to it.
  const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, 100.0f);
  if (sprite) sprite->SetName(imgName);
  return sprite;
}

std::shared_ptr<engine::TextAsset> LocalizeResourceManager::GetTextAssetByName(const std::string& fileName) const {
  return _assetBundle ? _assetBundle->LoadText(fileName) : nullptr;
}

std::shared_ptr<engine::AudioClip> LocalizeResourceManager::GetAudioClipByName(const std::string& fileName) const {
  return _assetBundle ? _assetBundle->Load<engine::AudioClip>(engine::PackAssetKind::Clip, fileName) : nullptr;
}

bool LocalizeResourceManager::GetTextFontChange() const {
  // Languages not listed, English and Korean among them, keep the fonts their texts were set up
  // with.
  switch (engine::Application::systemLanguage()) {
    case SystemLanguage::Japanese:
    case SystemLanguage::Spanish:
    case SystemLanguage::Indonesian:
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::Arabic:
    case SystemLanguage::German:
    case SystemLanguage::Portuguese:
    case SystemLanguage::French:
    case SystemLanguage::Vietnamese: return true;
    default: return false;
  }
}

std::shared_ptr<engine::text::Font> LocalizeResourceManager::SetTextFont(const std::string& fontName) {
  // Null tells the caller to leave the font alone. A text that was already swapped ends here, so
  // applying the swap twice changes nothing.
  if (fontName.find("NotoSans") != std::string::npos) return nullptr;
  // The two heavy faces map to the bold font, every other name to the regular one. Each font is
  // loaded at its first use and kept; a load that gave null is tried again next time.
  if (fontName == "tavoliBold" || fontName == "tavoliBlack") {
    if (!_fontNotoSansBold) _fontNotoSansBold = engine::Resources::Load<engine::text::Font>("NotoSans-Bold");
    return _fontNotoSansBold;
  }
  if (!_fontNotoSansRegular) _fontNotoSansRegular = engine::Resources::Load<engine::text::Font>("NotoSans-Regular");
  return _fontNotoSansRegular;
}

void LocalizeResourceManager::ApplyFontSwap(engine::ui::Text& text) {
  if (!GetTextFontChange()) return;
  // A text without a font draws with the default font, and is named after it.
  const std::string name = text.font() ? text.font()->name() : engine::text::kDefaultFontName;
  // Null covers both an already swapped text and a font that could not be loaded; either way the
  // text keeps what it has.
  if (std::shared_ptr<engine::text::Font> font = SetTextFont(name)) text.SetFont(std::move(font));
}

std::string LocalizeResourceManager::GetPrevBundleName() const {
  // An empty name means that nothing was stored yet, and LoadReleaseBundle then skips the removal.
  return engine::PlayerPrefs::GetString(ASSET_BUNDLE_KEY, "");
}

void LocalizeResourceManager::SaveBundleName(const std::string& bundleName) {
  // Only sets the value and does not ask for the store to be written out.
  engine::PlayerPrefs::SetString(ASSET_BUNDLE_KEY, bundleName);
}

}  // namespace Pavix::Module::Localize
