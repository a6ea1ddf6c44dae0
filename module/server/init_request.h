// Request records of the game server. They mirror the base form's fields
// (CreateBaseWWWForm) and are kept as its published shape; requests are sent as
// forms, so nothing fills or sends these. `langauge` keeps its published spelling.
#pragma once

#include <cstdint>
#include <string>

namespace Pavix::Module::Server {

struct InitRequest {
  std::string package_name;
  std::string os;
  std::string langauge;
  std::string version;
  int32_t code = 0;
};

struct MoreAppRequest : InitRequest {
  std::string last_key;
};

}  // namespace Pavix::Module::Server
