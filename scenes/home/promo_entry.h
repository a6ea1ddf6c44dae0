// One entry of the more-apps page (a banner of the carousel, a row of the list):
// an active copy of a template under `parent`, named after the app's package. The
// template holds a Button, a Text and an Image among its objects (the first of
// each is used; for the image, one below the root before the root's own): the
// button runs `onClick`, the text shows `title`, the image receives the picture of `imgUrl` from the web texture cache when it arrives
// and still exists (a failed download leaves the template's picture).
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace MoreApp {

// A press on a promoted app anywhere: its store page through the native bridge,
// the analytics entry event `entryEvent` and a click log with the place flags
// (home, list, banner, popup) and the package. The log's reply is ignored.
void PressPromotedApp(const std::string& packageName, const std::string& entryEvent, int home, int list, int banner);

engine::GameObject* MakePromoEntry(const engine::GameObject* original, engine::Transform* parent,
                                   const std::string& packageName, const std::string& imgUrl, const std::string& title,
                                   std::function<void()> onClick);

}  // namespace MoreApp
