// SkeletonDataAsset: skeleton data as a resource. Scene data and UISetter-style
// helpers load it by path: the path "Spine/princess/body_SkeletonData" reads
// "Spine/princess/body_SkeletonData.json" under assets/Resources (format:
// docs/skeleton-format.md). A missing or broken file gives a placeholder skeleton
// (one bone, one slot showing the magenta missing-sprite picture, no animations),
// with the reason logged once, so the object shows where it stands.
#pragma once

#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class SkeletonDataAsset : public Asset {
 public:
  explicit SkeletonDataAsset(std::shared_ptr<const skeleton::SkeletonData> data) : data_(std::move(data)) {}
  const std::shared_ptr<const skeleton::SkeletonData>& GetSkeletonData() const { return data_; }
  bool isPlaceholder() const { return placeholder_; }

  // The placeholder skeleton named after `resourcePath`.
  static std::shared_ptr<SkeletonDataAsset> Placeholder(const std::string& resourcePath);
  // Reads a skeleton file; null (logged) when it cannot be read or parsed.
  static std::shared_ptr<SkeletonDataAsset> ReadFile(const std::string& file, const std::string& resourcePath);

 private:
  std::shared_ptr<const skeleton::SkeletonData> data_;
  bool placeholder_ = false;
};

}  // namespace engine
