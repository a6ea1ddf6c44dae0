/*
 * Moves the strings into a push record and serialises it through the engine's JSON writer, using
 * the member list that QV_RECORD declares in the header.
 */
#include "module/core/push_data.h"

#include <utility>

namespace Pavix::Module::Core {

PushData::PushData(std::string key, std::string title, std::string contents, float duration, float renewTime,
                   bool isTest)
    : key(std::move(key)),
      title(std::move(title)),
      contents(std::move(contents)),
      duration(duration),
      renewTime(renewTime),
      isTest(isTest) {}

std::string PushData::SaveToJson() const { return engine::data::ToJson(*this); }

}  // namespace Pavix::Module::Core
