#include "engine/core/settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

bool Settings::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    LogWarning("CORE: settings file not found: " + path);
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    LogError("CORE: settings file is not a JSON object: " + path);
    return false;
  }
  for (auto& [k, v] : j.items()) values_[k] = v;
  return true;
}

void Settings::SetFromText(std::string_view assignment) {
  size_t eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    LogWarning("CORE: a setting override needs key=value: " + std::string(assignment));
    return;
  }
  std::string key(assignment.substr(0, eq));
  std::string text(assignment.substr(eq + 1));
  nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
  values_[key] = v.is_discarded() ? nlohmann::json(text) : v;
}

std::string Settings::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return std::string(def);
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

int Settings::GetInt(std::string_view key, int def) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end() || !it->is_number()) return def;
  return it->get<int>();
}

double Settings::GetDouble(std::string_view key, double def) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end() || !it->is_number()) return def;
  return it->get<double>();
}

bool Settings::GetBool(std::string_view key, bool def) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return def;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() != 0.0;
  if (it->is_string()) return it->get<std::string>() == "true" || it->get<std::string>() == "1";
  return def;
}

}  // namespace engine
