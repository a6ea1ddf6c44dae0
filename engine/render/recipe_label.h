// The label painter of placeholder recipes: draws a recipe's "label" text with
// the text part's default font, centred and scaled to fit the sprite. Installed
// by InstallRender (SetRecipeLabelPainter); main thread, like asset loading.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

void PaintRecipeLabel(Texture2D& texture, const std::string& text, Color color);

}  // namespace engine
