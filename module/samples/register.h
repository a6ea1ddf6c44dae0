// The module sample scenes' types. Samples that share the simple name
// "SampleScene" register under their dotted names ("Pavix.Module.Sound.SampleScene");
// the native bridge's sample, in the global namespace, as "SampleScene".
#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module::Samples {

void RegisterSamplesTypes(engine::Engine& engine);

}  // namespace Pavix::Module::Samples
