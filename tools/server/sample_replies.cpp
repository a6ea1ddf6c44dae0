/*
 * Builds replies from JSON sample files, filling in the server address and the time. Reply does
 * the reading and replacing, and MoreAppPage picks a page name and goes through Reply. Files are
 * read anew on each call; the base URL must be set beforehand, or its placeholder becomes empty
 * text.
 */
#include "tools/server/sample_replies.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace qvtools {
namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains the placeholder
  // cannot loop forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

bool SampleReplies::IsPlainKey(const std::string& key) {
  if (key.empty() || key.size() > 64) return false;
  for (char c : key) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

int64_t SampleReplies::NowMs() const {
  if (fixedNowMs_ > 0) return fixedNowMs_;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<std::string> SampleReplies::Reply(const std::string& name) const {
  if (!IsPlainKey(name)) return std::nullopt;
  std::ifstream in(folder_ + "/" + name + ".json", std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  ReplaceAll(text, "{{base_url}}", baseUrl_);
  // The quotes are part of the match, so the sample is valid JSON as stored and the reply holds a
  // bare number.
  ReplaceAll(text, "\"{{now_ms}}\"", std::to_string(NowMs()));
  return text;
}

std::optional<std::string> SampleReplies::MoreAppPage(const std::string& lastKey) const {
  if (IsPlainKey(lastKey)) {
    // Reply applies the 64-character limit to the full name. "more_app_" takes 9, so a key over 55
    // characters gets the end page.
    if (auto page = Reply("more_app_" + lastKey)) return page;
  }
  return Reply("more_app_end");
}

}  // namespace qvtools
