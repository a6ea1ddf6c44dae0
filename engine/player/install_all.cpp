/*
 * Installs the engine parts present in this build, in one fixed order. Each part has its own
 * QV_HAVE switch, used once around its include and again around its call, so a new part needs
 * both. The player and the harness call it after loading the settings and before registering the
 * game's types.
 */
#include "engine/player/install_all.h"

#include "engine/core/engine.h"

#if QV_HAVE_STORAGE
#include "engine/storage/install.h"
#endif
#if QV_HAVE_TWEEN
#include "engine/tween/install.h"
#endif
#if QV_HAVE_RENDER
#include "engine/render/install.h"
#endif
#if QV_HAVE_TEXT
#include "engine/text/install.h"
#endif
#if QV_HAVE_UI
#include "engine/ui/install.h"
#endif
#if QV_HAVE_SKELETON
#include "engine/skeleton/install.h"
#endif
#if QV_HAVE_PARTICLES
#include "engine/particles/install.h"
#endif
#if QV_HAVE_PHYSICS
#include "engine/physics/install.h"
#endif
#if QV_HAVE_AUDIO
#include "engine/audio/install.h"
#endif
#if QV_HAVE_INPUT
#include "engine/input/install.h"
#endif
#if QV_HAVE_DEVICE
#include "engine/device/install.h"
#endif
#if QV_HAVE_NET
#include "engine/net/install.h"
#endif
#if QV_HAVE_PACKS
#include "engine/packs/install.h"
#endif

namespace engine {

// A build with every switch off makes no call with the engine, and the void cast then keeps the
// parameter from being reported as unused.
void InstallEngineParts(Engine& engine) {
  (void)engine;
  // Order matters only where a part uses another's service at install time.
#if QV_HAVE_STORAGE
  InstallStorage(engine);
#endif
#if QV_HAVE_INPUT
  InstallInput(engine);
#endif
#if QV_HAVE_TWEEN
  tween::InstallTween(engine);
#endif
#if QV_HAVE_RENDER
  InstallRender(engine);
#endif
#if QV_HAVE_TEXT
  text::InstallText(engine);
#endif
#if QV_HAVE_UI
  InstallUi(engine);
#endif
#if QV_HAVE_SKELETON
  InstallSkeleton(engine);
#endif
#if QV_HAVE_PARTICLES
  InstallParticles(engine);
#endif
#if QV_HAVE_PHYSICS
  InstallPhysics(engine);
#endif
#if QV_HAVE_AUDIO
  InstallAudio(engine);
#endif
#if QV_HAVE_DEVICE
  InstallDevice(engine);
#endif
#if QV_HAVE_NET
  InstallNet(engine);
#endif
#if QV_HAVE_PACKS
  InstallPacks(engine);
#endif
}

}  // namespace engine
