// Replies of the game server that carry only a status and a text: the base of
// every reply, and the review and advertising-log replies. Plain JSON records
// (engine/data/json_record.h): the member names are the field names.
#pragma once

#include <string>

#include "engine/data/json_record.h"

namespace Pavix::Module::Server {

struct ResponseBase {
  std::string success;  // "true" when the server accepted the request
};
QV_RECORD(ResponseBase, success)

struct ReviewResponse : ResponseBase {
  std::string data;
};
QV_RECORD_DERIVED(ReviewResponse, ResponseBase, data)

struct LogResponse : ResponseBase {
  std::string data;
};
QV_RECORD_DERIVED(LogResponse, ResponseBase, data)

}  // namespace Pavix::Module::Server
