// MoreAppList: the vertical list of apps on the more-apps page. Each page of
// apps the server sends is sorted by `view_order` (smaller first) on its own,
// this app left out, and appended as rows after those already shown; a row is a
// copy of the row template (a button, a text and an image among its objects)
// under the template's parent, named after its package. A press opens the app's
// store page, sends the entry event "moreapp_list" and a click log (list 1).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "module/server/init_response.h"

namespace MoreApp {

class MoreAppList : public engine::Component {
 public:
  using App = Pavix::Module::Server::App;

  engine::Ref<engine::GameObject> appTemplate;  // its parent is the list's content
  std::vector<engine::Ref<engine::GameObject>> appList;

  void Init(const std::vector<App>& apps);
  void AddApps(const std::vector<App>& apps);
  void Clear();
  void OnClickApp(const std::string& packageName, const std::string& appleId);
  void CreateApp(const std::string& packageName, const std::string& appleId, const std::string& imgUrl,
                 const std::string& appName);
  engine::ui::RectTransform* content() const { return _content.Get(); }

 private:
  engine::Ref<engine::ui::RectTransform> _content;
};

}  // namespace MoreApp
