// SampleReplies: the stand-in's replies to the game's server requests, read from
// JSON files in a samples folder at every request (edit them while it runs).
//
// Placeholders in a sample: {{base_url}} becomes the server's own address, and the
// JSON string "{{now_ms}}" becomes the number of the current Unix milliseconds
// (the OS clock, or a fixed time given to the server).
// More-app pages: the form's last_key picks "more_app_<last_key>.json"; a key that
// is not plain letters, digits, "_" or "-", or has no file, gets "more_app_end.json".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qvtools {

class SampleReplies {
 public:
  SampleReplies(std::string folder, int64_t fixedNowMs) : folder_(std::move(folder)), fixedNowMs_(fixedNowMs) {}
  void SetBaseUrl(std::string url) { baseUrl_ = std::move(url); }

  // The sample named `name` (without ".json"), placeholders filled; none when missing.
  std::optional<std::string> Reply(const std::string& name) const;
  std::optional<std::string> MoreAppPage(const std::string& lastKey) const;
  const std::string& folder() const { return folder_; }

  static bool IsPlainKey(const std::string& key);

 private:
  int64_t NowMs() const;
  std::string folder_;
  int64_t fixedNowMs_;
  std::string baseUrl_;
};

}  // namespace qvtools
