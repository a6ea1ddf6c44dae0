// The text part's entry point: InstallText registers the font loader, so
// Resources::Load<Font>("NotoSans-Bold") finds a font file in the resource
// folder (.ttf, .otf, .ttc) or else the installed system font of that name.
// Idempotent. The TextService it adds hands out the default font.
#pragma once

#include <memory>

#include "engine/text/font.h"

namespace engine {
class Engine;
}

namespace engine::text {

inline constexpr const char* kDefaultFontName = "NotoSans-Regular";

class TextService {
 public:
  explicit TextService(engine::Engine& engine) : engine_(engine) {}
  // The font used by texts that name none ("NotoSans-Regular"); null when missing.
  std::shared_ptr<Font> DefaultFont();

 private:
  engine::Engine& engine_;
  std::shared_ptr<Font> default_;
};

void InstallText(engine::Engine& engine);

}  // namespace engine::text
