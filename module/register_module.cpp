/*
 * Passes one engine to the registration function of each module in turn, starting with Core, so a
 * program can register the whole library with a single call.
 */
#include "module/register_module.h"

#include "engine/core/engine.h"
#include "module/core/register.h"
#include "module/guides/register.h"
#include "module/effects/register.h"
#include "module/input/register.h"
#include "module/localize/register.h"
#include "module/native/register.h"
#include "module/particles/register.h"
#include "module/popup/register.h"
#include "module/resolution/register.h"
#include "module/samples/register.h"
#include "module/server/register.h"
#include "module/services/register.h"
#include "module/sound/register.h"

namespace Pavix::Module {

// A new module needs its register.h included above and its call added here, or its types stay
// unregistered through this entry point. The services call starts with :: because that function is
// in the global namespace.
void RegisterModuleTypes(engine::Engine& engine) {
  Core::RegisterCoreTypes(engine);
  Native::RegisterNativeTypes(engine);
  Resolution::RegisterResolutionTypes(engine);
  Input::RegisterInputTypes(engine);
  Localize::RegisterLocalizeTypes(engine);
  Sound::RegisterSoundTypes(engine);
  Server::RegisterServerTypes(engine);
  HandsGuide::Scripts::RegisterHandsGuideTypes(engine);
  Particles::RegisterParticlesTypes(engine);
  ScreenEffect::RegisterScreenEffectTypes(engine);
  Popup::RegisterPopupTypes(engine);
  ::RegisterServicesTypes(engine);
  Samples::RegisterSamplesTypes(engine);
}

}  // namespace Pavix::Module
