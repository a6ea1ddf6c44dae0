/*
 * Adds the text service and registers two ways to load a font: from a file, or by system font
 * name.
 */
#include "engine/text/install.h"

#include <filesystem>

#include "engine/core/engine.h"

namespace engine::text {

std::shared_ptr<Font> TextService::DefaultFont() {
  // A failed load leaves default_ null, so the next call tries again.
  if (!default_) default_ = engine_.resources().Load<Font>(kDefaultFontName);
  return default_;
}

void InstallText(engine::Engine& engine) {
  // The service doubles as the mark that installation has run, keeping the loader from being
  // registered twice.
  if (engine.TryGet<TextService>()) return;
  engine.AddService<TextService>(engine);
  engine.resources().RegisterLoader<Font>(
      {".ttf", ".otf", ".ttc"},
      [](const std::string& file, const std::string& path) -> std::shared_ptr<Asset> {
        return Font::FromFile(file, std::filesystem::path(path).filename().string());
      },
      [](const std::string& path) -> std::shared_ptr<Asset> {
        return Font::FromSystem(std::filesystem::path(path).filename().string());
      });
}

}  // namespace engine::text
