// Test helpers of the render part: a fresh engine with the part installed and a
// small screen, scene building shortcuts, and golden-image comparison.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/install.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace engine::testing {

// A texture of one colour (straight alpha), applied.
std::shared_ptr<Texture2D> SolidTexture(int w, int h, Color c);
// A sprite over a whole texture; pivot at the centre; `ppu` pixels per unit.
std::shared_ptr<Sprite> SolidSprite(int w, int h, Color c, float ppu = 1.0f);
// Quadrants: bottom-left red, bottom-right green, top-left blue, top-right white.
std::shared_ptr<Texture2D> QuadrantTexture(int size);

class RenderFixture : public ::testing::Test {
 protected:
  explicit RenderFixture(int width = 64, int height = 64, std::string assets = QV_TEST_DATA_DIR "/testdata");
  void SetUp() override {}

  // An orthographic main camera at (0, 0, -10) seeing `halfHeight` units up and
  // down (1 unit = 1 pixel at the default 64 x 64 with halfHeight 32).
  Camera* MakeCamera(float halfHeight = 32.0f, Color clear = Color::Black());
  SpriteRenderer* MakeSprite(const std::string& name, std::shared_ptr<Sprite> sprite, Vector3 pos, int order = 0);
  // Runs one frame and returns the frame image.
  const Image& DrawFrame();

  std::unique_ptr<Engine> engine_;
  RenderService* render_ = nullptr;
};

// Compares with testdata/golden/<name>.png within `tolerance` levels a channel;
// with QV_UPDATE_GOLDEN=1 in the environment the file is (re)written instead.
::testing::AssertionResult MatchesGolden(const Image& image, const std::string& name, int tolerance = 3);
// Reads a PNG (any colour type) into an opaque-or-straight RGBA image.
bool ReadPngForTest(const std::string& path, Image& out, int* channels = nullptr);
// Straight RGBA of a pixel of an image.
Color32 PixelAt(const Image& img, int x, int y);

}  // namespace engine::testing
