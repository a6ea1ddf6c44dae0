// HttpForm: the fields of a form POST, kept in the order they were added.
//
// Encode() writes them as application/x-www-form-urlencoded text in UTF-8:
// letters, digits and "*-._" stand as they are, a space becomes "+", every other
// byte (Korean text, "&", "=", "+", "%") is written as %XX. A plain value type;
// safe to build anywhere.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HttpForm {
 public:
  using Field = std::pair<std::string, std::string>;

  void AddField(std::string name, std::string value);
  void AddField(std::string name, const char* value) { AddField(std::move(name), std::string(value ? value : "")); }
  // Integers go as decimal text.
  void AddField(std::string name, long long value);
  void AddField(std::string name, int value) { AddField(std::move(name), static_cast<long long>(value)); }

  const std::vector<Field>& fields() const { return fields_; }
  bool empty() const { return fields_.empty(); }
  // "name=value&name=value", each part escaped.
  std::string Encode() const;
  // One name or value escaped for a form body.
  static std::string Escape(std::string_view text);

 private:
  std::vector<Field> fields_;
};

// Percent-encodes a relative path for an address: letters, digits, "-._~" and the
// "/" between folders stand, every other byte becomes %XX (a space is %20).
std::string EscapeUrlPath(std::string_view path);

}  // namespace engine
