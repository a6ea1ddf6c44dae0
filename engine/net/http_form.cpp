#include "engine/net/http_form.h"

namespace engine {

void HttpForm::AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void HttpForm::AddField(std::string name, long long value) { AddField(std::move(name), std::to_string(value)); }

std::string HttpForm::Encode() const {
  std::string out;
  for (const Field& f : fields_) {
    if (!out.empty()) out += '&';
    out += Escape(f.first);
    out += '=';
    out += Escape(f.second);
  }
  return out;
}

std::string HttpForm::Escape(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
                 c == '-' || c == '.' || c == '_';
    if (plain) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace engine
