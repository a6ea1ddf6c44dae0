// PushData: one local push notification as the native plugin takes it, handed
// over as JSON ("setLocalPush"). A plain record; pure and safe anywhere.
#pragma once

#include <string>

#include "engine/data/json_record.h"

namespace Pavix::Module::Core {

struct PushData {
  std::string key;
  std::string title;
  std::string contents;
  float duration = 0.0f;
  float renewTime = 0.0f;
  bool isTest = false;

  PushData() = default;
  PushData(std::string key, std::string title, std::string contents, float duration, float renewTime, bool isTest);

  // One JSON object: the six members in declaration order, no spaces, whole
  // floats with one decimal place ({"key":"k",...,"duration":60.0,...}).
  std::string SaveToJson() const;
};

QV_RECORD(PushData, key, title, contents, duration, renewTime, isTest)

}  // namespace Pavix::Module::Core
