/*
 * Sends both texts through the shared SetTextOf, then forces the subtitle's layout only if its
 * reference still resolves.
 */
#include "module/popup/privacy_policy.h"

namespace Pavix::Module::Popup {

void PrivacyPolicy::SetTitleText(const std::string& contents) { SetTextOf(titleText, contents); }

void PrivacyPolicy::SetSubTitleText(const std::string& contents) {
  SetTextOf(subTitleText, contents);
  if (engine::ui::Text* sub = subTitleText.Get()) sub->ForceMeshUpdate();
}

}  // namespace Pavix::Module::Popup
