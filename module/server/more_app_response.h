// The more-app reply of the game server: one page of the maker's other apps and
// banners for the cross-promotion screens. Plain JSON records
// (engine/data/json_record.h), the member names being the field names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "module/server/init_response.h"

namespace Pavix::Module::Server {

struct Banner {
  std::string tbl_key;
  int32_t view_order = 0;
  std::string package_name;
  std::string apple_id;
  std::string img_text;
  std::string img_url;
};
QV_RECORD(Banner, tbl_key, view_order, package_name, apple_id, img_text, img_url)

struct MoreAppData {
  int64_t time = 0;
  std::string last_key;  // empty: no further page
  std::vector<App> apps;
  int32_t use_banner = 0;
  std::vector<Banner> banners;
  std::string web_site;
};
QV_RECORD(MoreAppData, time, last_key, apps, use_banner, banners, web_site)

struct MoreAppResponse : ResponseBase {
  std::optional<MoreAppData> data;
};
QV_RECORD_DERIVED(MoreAppResponse, ResponseBase, data)

}  // namespace Pavix::Module::Server
