/*
 * Converts languages to names and back using the enumerator's number as the index into one name
 * table.
 */
#include "engine/device/system_language.h"

#include <iterator>

namespace engine {

namespace {
// The order must follow the enum exactly, since position is the only link between the two.
constexpr const char* kNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
    "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown"};
// This catches a missing or extra name but not two swapped ones.
static_assert(std::size(kNames) == static_cast<size_t>(SystemLanguage::Unknown) + 1);
}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
  auto i = static_cast<size_t>(language);
  // A negative value becomes a huge size_t in the cast, so this one test covers both ends.
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

// "Unknown" is itself in the table, so it returns true; only unlisted text returns false and
// leaves `out` alone.
bool SystemLanguageFromName(std::string_view name, SystemLanguage& out) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) {
      out = static_cast<SystemLanguage>(i);
      return true;
    }
  return false;
}

}  // namespace engine
