/*
 * Hooks skeletons into the engine: one shared service, a per-frame step that drives it, a loader
 * for the data asset and the fields scene data may set on the two components. The service is added
 * first because the step refers to it.
 */
#include "engine/skeleton/install.h"

#include "engine/core/engine.h"
#include "engine/core/field_codecs.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skeleton_system.h"

namespace engine {
namespace {

void RegisterSkeletonTypes(TypeRegistry& types) {
  auto anim = types.Add<SkeletonAnimation>("SkeletonAnimation");
  // Without a registered Renderer the link to the base is skipped, and the component offers just
  // the fields listed here.
  if (types.Find(std::type_index(typeid(Renderer)))) anim.Base<Renderer>();
  anim.Field("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset)
      .Field("initialSkinName", &SkeletonAnimation::initialSkinName)
      .Field("AnimationName", &SkeletonAnimation::AnimationName)
      .Field("loop", &SkeletonAnimation::loop)
      .Property("timeScale", &SkeletonAnimation::timeScale, &SkeletonAnimation::SetTimeScale);
  auto graphic = types.Add<SkeletonGraphic>("SkeletonGraphic");
  if (types.Find(std::type_index(typeid(ui::Graphic)))) graphic.Base<ui::Graphic>();
  graphic.Field("skeletonDataAsset", &SkeletonGraphic::skeletonDataAsset)
      .Field("initialSkinName", &SkeletonGraphic::initialSkinName)
      .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
      .Field("startingLoop", &SkeletonGraphic::startingLoop)
      .Field("meshScale", &SkeletonGraphic::meshScale)
      .Property("timeScale", &SkeletonGraphic::timeScale, &SkeletonGraphic::SetTimeScale);
}

}  // namespace

void InstallSkeleton(Engine& engine) {
  // The service doubles as the mark of an earlier install; without this return a second step would
  // advance the same service twice a frame.
  if (engine.TryGet<SkeletonSystem>()) return;
  SkeletonSystem& system = engine.AddService<SkeletonSystem>();
  engine.AddSystem(FramePhase::Animation, "skeleton", [&system](float dt) { system.Update(dt); });
  engine.resources().RegisterLoader<SkeletonDataAsset>(
      {".json"},
      [](const std::string& file, const std::string& path) -> std::shared_ptr<Asset> {
        return SkeletonDataAsset::ReadFile(file, path);
      },
      [](const std::string& path) -> std::shared_ptr<Asset> {
        // The path is part of the key, so two missing files give two warnings.
        LogWarningOnce("resource:" + path, "CORE: resource not found: \"" + path + "\" (a placeholder skeleton stands in)");
        return SkeletonDataAsset::Placeholder(path);
      });
  RegisterSkeletonTypes(engine.types());
}

}  // namespace engine
