/*
 * Turns name and value pairs into the text of a form body and makes paths fit for a URL, both
 * through one byte-wise encoder that is told which punctuation to keep and how to write a space.
 */
#include "engine/net/http_form.h"

namespace engine {

void HttpForm::AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void HttpForm::AddField(std::string name, long long value) { AddField(std::move(name), std::to_string(value)); }

std::string HttpForm::Encode() const {
  std::string out;
  for (const Field& f : fields_) {
    // Each pair writes at least its "=", so out is empty only before the first one, and a pair
    // with an empty name and value still gets its separator.
    if (!out.empty()) out += '&';
    out += Escape(f.first);
    out += '=';
    out += Escape(f.second);
  }
  return out;
}

namespace {

// Bytes that stand as they are: letters, digits and `extra`; a space becomes "+"
// when `plusForSpace`; everything else %XX.
std::string PercentEncode(std::string_view text, std::string_view extra, bool plusForSpace) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, so that bytes from 0x80 up stay positive and both halves index kHex within 0..15.
    auto c = static_cast<unsigned char>(ch);
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 (c != 0 && extra.find(ch) != std::string_view::npos);
    if (plain) {
      out += ch;
    } else if (c == ' ' && plusForSpace) {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string HttpForm::Escape(std::string_view text) { return PercentEncode(text, "*-._", true); }

std::string EscapeUrlPath(std::string_view path) { return PercentEncode(path, "-._~/", false); }

}  // namespace engine
