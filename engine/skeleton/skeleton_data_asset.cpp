#include "engine/skeleton/skeleton_data_asset.h"

#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "engine/skeleton/skeleton_json.h"

namespace engine {

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Placeholder(const std::string& resourcePath) {
  auto data = std::make_shared<skeleton::SkeletonData>();
  data->name = resourcePath;
  data->bones.push_back({0, "root", -1, 0, 0, 0, 1, 1, 0});
  // The slot's attachment name must equal the name added to the skin for slot 0, or the setup pose
  // would find nothing to show.
  data->slots.push_back({0, "placeholder", 0, "placeholder", Color::White()});
  auto skin = std::make_unique<skeleton::Skin>("default");
  // An image path that does not exist draws the render part's magenta picture.
  skin->Add(0, {"placeholder", "missing skeleton " + resourcePath, 0, 0, 0, 1, 1, 1, 1, Color::White()});
  data->skins.push_back(std::move(skin));
  auto asset = std::make_shared<SkeletonDataAsset>(std::move(data));
  asset->placeholder_ = true;
  asset->SetName(resourcePath);
  return asset;
}

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::ReadFile(const std::string& file, const std::string& resourcePath) {
  std::string text;
  if (!ReadTextFile(file, text)) {
    LogError("SKELETON: cannot read " + file);
    return nullptr;
  }
  auto data = skeleton::ReadSkeletonJson(text, file);
  if (!data) return nullptr;
  // A name that is empty or just the file path is replaced, so the data goes by its resource path.
  if (data->name.empty() || data->name == file) data->name = resourcePath;
  auto asset = std::make_shared<SkeletonDataAsset>(std::move(data));
  asset->SetName(resourcePath);
  return asset;
}

}  // namespace engine
