// Registers the photo tool and the photo store's types (TakePicture,
// CaptureCamera, the store's Util) with the frame's types.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tavoli::Quilvara::Scripts::Common {

void RegisterPhotoTypes(engine::TypeRegistry& types);

}  // namespace Tavoli::Quilvara::Scripts::Common
