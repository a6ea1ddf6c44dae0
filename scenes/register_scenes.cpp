/*
 * Brings the component types of five scene groups into the engine's type registry, group by group.
 * Three of the groups are skipped here when a sample type from them is already known.
 */
#include "scenes/register_scenes.h"

#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "scenes/album/gallery_scene.h"
#include "scenes/album/register.h"
#include "scenes/home/register.h"
#include "scenes/intro/intro_scene.h"
#include "scenes/intro/register.h"
#include "scenes/lobby/register.h"
#include "scenes/startup/logo_scene.h"
#include "scenes/startup/register.h"

namespace Game::Quilvara::Scripts {

void RegisterScenesTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // IntroScene stands for its whole group, so RegisterIntroTypes must keep adding it.
  if (!types.Find(typeid(Intro::IntroScene))) Intro::RegisterIntroTypes(types);
  Lobby::RegisterLobbyTypes(types);
  if (!types.Find(typeid(Pavix::Module::CommonScene::LogoScene))) Pavix::Module::CommonScene::RegisterStartupTypes(types);
  Pavix::Module::CommonScene::RegisterHomeTypes(types);  // guarded inside
  if (!types.Find(typeid(Gallery::GalleryScene))) Gallery::RegisterAlbumTypes(types);
}

}  // namespace Game::Quilvara::Scripts
