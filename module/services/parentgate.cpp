/*
 * Fetches four strings from the current table, hands them with an answer handler to the popup
 * factory, and hooks the closing callback onto the popup it gets back. The two callbacks travel
 * separate ways, onSuccess inside the handler and onClose on the destroy event.
 */
#include "module/services/parentgate.h"

#include <utility>

#include "module/localize/localize_resource_manager.h"
#include "module/popup/popup_extension.h"
#include "module/popup/popup_manager.h"

using Pavix::Module::Popup::PopupBase;
using Pavix::Module::Popup::PopupManager;

void Parentgate::Open(std::function<void()> onSuccess, std::function<void()> onClose, int track) {
  const auto* texts = Pavix::Module::Localize::LocalizeResourceManager::Instance();
  PopupBase* popup = PopupManager::Instance()->Extension().CreateKidslockOrNull(
      texts->GetStringByKey("parents_gate"), texts->GetStringByKey("yellow"), texts->GetStringByKey("green"),
      texts->GetStringByKey("blue"),
      [onSuccess = std::move(onSuccess)](PopupBase*) {
        // Close first: onSuccess may open a popup of its own, which must stay.
        PopupManager::Instance()->DestroyPopup();
        if (onSuccess) onSuccess();
      },
      track, false);
  // An empty onClose is not added, since calling an empty std::function throws.
  if (popup && onClose) popup->onDestroyed.AddListener(std::move(onClose));
}
