// The init reply of the game server and its nested records, as the start-up
// scenes, the ad policy and the home screen read them. Plain JSON records
// (engine/data/json_record.h), the member names being the field names: a nested
// record the reply leaves out is none, a list it leaves out is empty. Times are
// Unix milliseconds (64-bit).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/json_record.h"
#include "module/server/response_base.h"

namespace Pavix::Module::Server {

struct UseMores {
  int32_t youtube = 0;  // 1 = show that cross-promotion element
  int32_t home_apps = 0;
  int32_t more_apps = 0;
};
QV_RECORD(UseMores, youtube, home_apps, more_apps)

struct UseAdmob {
  int32_t banner = 0;  // 1 = that ad kind is on
  int32_t interstitial = 0;
};
QV_RECORD(UseAdmob, banner, interstitial)

struct MaintenanceInfo {
  int64_t start_date = 0;  // the window runs from the start (included) to the end (excluded)
  int64_t end_date = 0;
};
QV_RECORD(MaintenanceInfo, start_date, end_date)

struct NoticeInfo {
  std::string tbl_key;  // empty: no notice
  std::string text;
  int64_t interval = 0;  // ms between showings
};
QV_RECORD(NoticeInfo, tbl_key, text, interval)

struct App {
  std::string tbl_key;
  int32_t view_order = 0;
  std::string package_name;
  std::string apple_id;
  std::string img_url;
  std::string ad_name;
};
QV_RECORD(App, tbl_key, view_order, package_name, apple_id, img_url, ad_name)

struct Popup {
  int32_t view_order = 0;
  std::string package_name;
  std::string apple_id;
  std::string img_url;
  std::string img_text;
  int64_t fix_date = 0;
};
QV_RECORD(Popup, view_order, package_name, apple_id, img_url, img_text, fix_date)

struct AffiliateEvent {
  std::string tbl_key;
  std::string event_name;
  int64_t interval = 0;  // ms between showings
  std::string event_link;
  std::string img_url;
  std::string btn_text;
  int64_t fix_date = 0;  // a new value restarts the event's showing
};
QV_RECORD(AffiliateEvent, tbl_key, event_name, interval, event_link, img_url, btn_text, fix_date)

struct Youtube {
  std::string link;
  std::string img;
};
QV_RECORD(Youtube, link, img)

struct LocalPush {
  std::string tbl_key;
  int64_t duration = 0;
  int64_t renew_time = 0;
  std::string title;
  std::string text;
};
QV_RECORD(LocalPush, tbl_key, duration, renew_time, title, text)

struct Init {
  std::string version;
  int32_t code = 0;
  std::string force_version;  // an update is forced below this version or below force_code
  int32_t force_code = 0;
  int32_t use_popup = 0;      // 1 = show the cross-promotion popup
  int64_t reset_popup = 0;    // a new value shows that popup anew
  int64_t admob_interval = 0; // ms between interstitials
  std::string store_link;
  std::optional<UseMores> use_mores;
  std::optional<UseAdmob> use_admob;
  int32_t maintenance = 0;    // 1 = a maintenance window is set
  std::optional<MaintenanceInfo> maintenance_info;
  std::optional<NoticeInfo> notice_info;
  std::vector<AffiliateEvent> event_info;
};
QV_RECORD(Init, version, code, force_version, force_code, use_popup, reset_popup, admob_interval, store_link,
          use_mores, use_admob, maintenance, maintenance_info, notice_info, event_info)

struct InitData {
  std::string service_url;
  std::string privacy_url;
  int64_t time = 0;  // server time, Unix ms
  std::optional<Init> init;
  std::vector<App> apps;
  std::vector<Popup> popup;
  std::optional<Youtube> youtube;
  std::vector<LocalPush> localpush;
  int32_t personalInfoGet = 0;  // 1 = ask for privacy consent
};
QV_RECORD(InitData, service_url, privacy_url, time, init, apps, popup, youtube, localpush, personalInfoGet)

struct InitResponse : ResponseBase {
  std::optional<InitData> data;
};
QV_RECORD_DERIVED(InitResponse, ResponseBase, data)

}  // namespace Pavix::Module::Server
