/*
 * Turns pages of app data into rows under the template's parent and keeps a reference to each row
 * for Clear. Init finds that parent and adds the first page, so it must run before AddApps brings
 * further ones.
 */
#include "scenes/home/more_app_list.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "scenes/home/promo_entry.h"
#include "scenes/home/this_app.h"

namespace MoreApp {


void MoreAppList::Init(const std::vector<App>& apps) {
  if (appTemplate)
    _content = engine::Ref<engine::ui::RectTransform>(
        dynamic_cast<engine::ui::RectTransform*>(appTemplate->transform()->parent()));
  AddApps(apps);
}

void MoreAppList::AddApps(const std::vector<App>& apps) {
  std::vector<App> page = WithoutThisApp(apps);
  // The sort is stable, so apps with equal view_order keep the order they had in the reply.
  std::stable_sort(page.begin(), page.end(), [](const App& a, const App& b) { return a.view_order < b.view_order; });
  for (const App& app : page) CreateApp(app.package_name, app.apple_id, app.img_url, app.ad_name);
}

void MoreAppList::CreateApp(const std::string& packageName, const std::string& appleId, const std::string& imgUrl,
                            const std::string& appName) {
  engine::GameObject* row = MakePromoEntry(appTemplate.Get(), _content.Get(), packageName, imgUrl, appName,
                                           [this, packageName, appleId] { OnClickApp(packageName, appleId); });
  if (row) appList.emplace_back(row);
}

void MoreAppList::OnClickApp(const std::string& packageName, const std::string& appleId) {
  static_cast<void>(appleId);  // the store of this platform finds apps by package
  PressPromotedApp(packageName, "moreapp_list", 0, 1, 0);
}

// Only the copies are in appList, so the template survives for the next Init. A row already
// destroyed elsewhere reads as empty and is skipped.
void MoreAppList::Clear() {
  for (const engine::Ref<engine::GameObject>& row : appList)
    if (row) engine::Destroy(row.Get());
  appList.clear();
}

}  // namespace MoreApp
