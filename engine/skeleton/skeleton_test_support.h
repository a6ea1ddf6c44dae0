// Test support of the skeleton part: the small hand-written rig of
// testdata/rig_SkeletonData.json (three bones, three slots, two skins, events and
// a handful of animations with known numbers).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene_builder.h"
#include "engine/skeleton/skeleton_json.h"

namespace engine::skeleton {

inline std::shared_ptr<SkeletonData> LoadRig() {
  std::string text;
  const std::string file = std::string(QV_TEST_DATA_DIR) + "/testdata/rig_SkeletonData.json";
  EXPECT_TRUE(ReadTextFile(file, text));
  return ReadSkeletonJson(text, file);
}

}  // namespace engine::skeleton
