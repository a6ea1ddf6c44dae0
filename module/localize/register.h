// Registers the localisation module's component types (LocalizeResourceManager,
// AssetBundleDownloader, LocalizeSetupSprite, LocalizeSetupText) with an engine's
// type registry, and the resource loader of the fallback texts (DefaultText from
// "<path>.json"). A second call does nothing.
#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module::Localize {

void RegisterLocalizeTypes(engine::Engine& engine);

}  // namespace Pavix::Module::Localize
