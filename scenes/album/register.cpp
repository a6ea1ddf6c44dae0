/*
 * Describes the album's component types to the engine's type registry, tying string names to
 * member pointers so that fields and methods can be reached by name. RegisterAlbumTypes does all
 * of it in one call on the registry it is given.
 */
#include "scenes/album/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "scenes/album/book_manager.h"
#include "scenes/album/gallery_scene.h"
#include "scenes/album/page_controller.h"

namespace Game::Quilvara::Scripts::Gallery {

void RegisterAlbumTypes(engine::TypeRegistry& types) {
  using N03::Game::Sketchbook::Scripts::Book::BookManager;
  using N03::Game::Sketchbook::Scripts::Book::Core::PageController;
  // State that the leaf works out itself, such as hasImage and eCurrentPage, is not listed; Awake
  // derives it from pageIndex and the photo store.
  types.Add<PageController>("PageController")
      .Field("pageIndex", &PageController::pageIndex)
      .Field("_bookManager", &PageController::_bookManager)
      .Field("objFront", &PageController::objFront)
      .Field("objBack", &PageController::objBack)
      .Field("objEdges", &PageController::objEdges)
      .Field("objImages", &PageController::objImages)
      .Method("MovePageAnimation", &PageController::MovePageAnimation)
      .Method("SetUseTouchDrag", &PageController::SetUseTouchDrag)
      .Method("Reset", &PageController::Reset);
  // The strings repeat the member names exactly, so renaming a member means deciding whether its
  // registered name may change too.
  types.Add<BookManager>("BookManager")
      .Field("btnBack", &BookManager::btnBack)
      .Field("objPages", &BookManager::objPages)
      .Field("objButtons", &BookManager::objButtons)
      .Field("objPopUpBack", &BookManager::objPopUpBack)
      .Field("objPopUpClose", &BookManager::objPopUpClose)
      .Field("objPopUpTrash", &BookManager::objPopUpTrash)
      .Field("objCopyImage", &BookManager::objCopyImage)
      .Field("particle", &BookManager::particle)
      .Field("colliderPageDragAreas", &BookManager::colliderPageDragAreas)
      .Method("OnRightButtonClicked", &BookManager::OnRightButtonClicked)
      .Method("OnLeftButtonClicked", &BookManager::OnLeftButtonClicked)
      .Method("ReLoadPage", &BookManager::ReLoadPage)
      .Method("AfterAd", &BookManager::AfterAd);
  // Only the base class is named here; the scene's overrides are virtual and need no entry.
  types.Add<GalleryScene>("GalleryScene").Base<Tavoli::Quilvara::Scripts::Common::GameScene>();
}

}  // namespace Game::Quilvara::Scripts::Gallery
