// Registers the app services' component types (FirebaseManager, DataInitializer,
// CheckInternetConnect, TMProHyperLink, the test scene's ServicesDemo) with an engine's type registry. The
// services sit in the global namespace, and so does this function.
#pragma once

namespace engine {
class Engine;
}

void RegisterServicesTypes(engine::Engine& engine);
