// The skeleton part: our JSON skeleton format, skeletons with tracks of
// animations, and the world (SkeletonAnimation) and UI (SkeletonGraphic)
// components. InstallSkeleton adds the SkeletonSystem service and its step in
// FramePhase::Animation, the loader of SkeletonDataAsset ("..._SkeletonData" from
// a ".json" file, a placeholder skeleton when missing) and the component types.
// Calling it again does nothing. Install it after the render and UI parts, so the
// components also take the fields of Renderer and Graphic from scene data.
#pragma once

namespace engine {

class Engine;

void InstallSkeleton(Engine& engine);

}  // namespace engine
