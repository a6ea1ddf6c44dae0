/*
 * Writes each request as one line of JSON to a log file and decodes form-encoded text. Write
 * builds its line first, using DecodeForm for form bodies, which in turn calls DecodeComponent for
 * each key and value. The mutex guards the file handle that Open replaces and Write uses; the
 * decoders are static and share no state. Until Open succeeds with a path, Write drops its lines.
 */
#include "tools/server/request_log.h"

#include <nlohmann/json.hpp>

namespace qvtools {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

RequestLog::~RequestLog() {
  if (file_) std::fclose(file_);
}

bool RequestLog::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  // A second Open ends the earlier log, even when the new path is empty or cannot be opened.
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (path.empty()) return true;
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void RequestLog::Write(std::string_view method, std::string_view path, std::string_view query,
                       std::string_view contentType, std::string_view body) {
  nlohmann::ordered_json line = {{"method", method}, {"path", path}};
  if (!query.empty()) line["query"] = query;
  // A prefix test, so a type followed by "; charset=UTF-8" still counts as a form.
  if (contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
    nlohmann::ordered_json form = nlohmann::ordered_json::array();
    // An array of pairs, unlike an object, keeps repeated keys and the order sent.
    for (auto& [k, v] : DecodeForm(body)) form.push_back({k, v});
    line["form"] = std::move(form);
  } else if (!body.empty()) {
    line["content_type"] = contentType;
    line["body"] = body;
  }
  // Bodies are not always valid UTF-8; replace bad bytes rather than fail the line.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  // Locked only now, so slow formatting does not hold up other threads. The line goes out in one
  // locked step and cannot mix with another.
  std::lock_guard lock(mutex_);
  if (!file_) return;
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fflush(file_);
}

std::string RequestLog::DecodeComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%2B" gives 2 * 16 + 11 = 43, the byte for "+". It goes straight to the output, so it is
      // not turned into a space.
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

RequestLog::Fields RequestLog::DecodeForm(std::string_view body) {
  Fields out;
  size_t start = 0;
  while (start <= body.size() && !body.empty()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view part = body.substr(start, end - start);
    if (!part.empty()) {
      // Only the first "=" splits, so "a=b=c" is key "a" with value "b=c". Decoding comes after
      // splitting, which lets %26 and %3D stand inside a value.
      size_t eq = part.find('=');
      if (eq == std::string_view::npos) {
        out.emplace_back(DecodeComponent(part), "");
      } else {
        out.emplace_back(DecodeComponent(part.substr(0, eq)), DecodeComponent(part.substr(eq + 1)));
      }
    }
    start = end + 1;
  }
  return out;
}

}  // namespace qvtools
