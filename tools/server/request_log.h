// RequestLog: one JSON line per request the stand-in received, for tests and for
// a person watching the game talk to it:
//   {"method":"POST","path":"/rpc/...","form":[["package_name","..."],["os","android"]]}
// "form" keeps the fields in the order they were sent (form-encoded bodies only);
// "query" holds the query string, "content_type" and "body" a body of another kind.
// The file is emptied when the log opens and each line is flushed as written.
// Thread-safe.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvtools {

class RequestLog {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;

  RequestLog() = default;
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  // Empty path: nothing is written. False when the file cannot be opened.
  bool Open(const std::string& path);
  void Write(std::string_view method, std::string_view path, std::string_view query, std::string_view contentType,
             std::string_view body);

  // Splits a form-encoded body into its fields, in order ("+" is a space, %XX a
  // byte). A malformed escape is kept as it stands.
  static Fields DecodeForm(std::string_view body);
  static std::string DecodeComponent(std::string_view text);

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
};

}  // namespace qvtools
