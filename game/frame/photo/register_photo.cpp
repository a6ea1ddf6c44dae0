/*
 * Enters the photo components in the engine's type registry, pairing C++ members with name
 * strings. The strings are independent of the identifiers, so renaming a member leaves its
 * registered name alone.
 */
#include "game/frame/photo/register_photo.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/frame/photo/capture_camera.h"
#include "game/frame/photo/photo_demo.h"
#include "game/frame/photo/take_picture.h"
#include "game/frame/photo/util.h"

namespace Tavoli::Quilvara::Scripts::Common {

void RegisterPhotoTypes(engine::TypeRegistry& types) {
  using Pavix::Module::Input::UserInput;
  // The strings keep the members' own spelling, phothoFrame and the lower-case onRelease included.
  // The three callbacks have no entry; they are set from code, as PhotoDemo does with endCallback.
  types.Add<TakePicture>("TakePicture")
      .Field("cameraFrame", &TakePicture::cameraFrame)
      .Field("mask", &TakePicture::mask)
      .Field("phothoFrame", &TakePicture::phothoFrame)
      .Field("captureCamera", &TakePicture::captureCamera)
      .Field("button", &TakePicture::button)
      .Field("moveInput", &TakePicture::moveInput)
      .Field("photo", &TakePicture::photo)
      .Field("photoMoveTarget", &TakePicture::photoMoveTarget)
      .Field("particleList", &TakePicture::particleList)
      .Field("white", &TakePicture::white)
      .Method("AutoMove", &TakePicture::AutoMove)
      .Method("OnPress", &TakePicture::OnPress)
      .Method("onRelease", &TakePicture::onRelease);
  types.Add<N01::Common::Scripts::Core::CaptureCamera>("CaptureCamera")
      .Field("_captureCamera", &N01::Common::Scripts::Core::CaptureCamera::_captureCamera);
  // The countdown _waiting is run-time state and is left out, so it starts at -1, not waiting.
  types.Add<PhotoDemo>("PhotoDemo")
      .Field("soundData", &PhotoDemo::soundData)
      .Field("tool", &PhotoDemo::tool)
      .Field("again", &PhotoDemo::again);
  // The store's Util under its dotted name: the frame has its own "Util".
  types.Add<N01::Common::Scripts::Core::Util>("_01.Common.Scripts.Core.Util");
}

}  // namespace Tavoli::Quilvara::Scripts::Common
