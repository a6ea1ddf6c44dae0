/*
 * Adds four component types to an engine's type registry, three of them with one bound field, and
 * gives its resource store a loader that turns .json files into DefaultText.
 */
#include "module/localize/register.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/scene_builder.h"
#include "module/localize/asset_bundle_downloader.h"
#include "module/localize/default_text.h"
#include "module/localize/localize_resource_manager.h"
#include "module/localize/localize_setup_sprite.h"
#include "module/localize/localize_setup_text.h"

namespace Pavix::Module::Localize {

void RegisterLocalizeTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // This type is the first one added below, so finding it means an earlier call has run; the
  // return also keeps the loader from being registered twice.
  if (types.Find(typeid(LocalizeResourceManager))) return;
  types.Add<LocalizeResourceManager>("LocalizeResourceManager").Field("isUseArabic", &LocalizeResourceManager::isUseArabic);
  types.Add<AssetBundleDownloader>("AssetBundleDownloader");
  types.Add<LocalizeSetupSprite>("LocalizeSetupSprite").Field("imgName", &LocalizeSetupSprite::imgName);
  types.Add<LocalizeSetupText>("LocalizeSetupText").Field("key", &LocalizeSetupText::key);
  engine.resources().RegisterLoader<DefaultText>(
      {".json"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<engine::Asset> {
        std::string text;
        // An unreadable file ends in a null asset and never reaches the JSON parser.
        if (!engine::ReadTextFile(file, text)) return nullptr;
        // Only the last part of the path names the asset, so "texts/en" gives "en".
        return DefaultText::FromJson(text, std::filesystem::path(path).filename().string());
      });
}

}  // namespace Pavix::Module::Localize
