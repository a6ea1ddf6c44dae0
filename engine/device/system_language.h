// The device language as a 2D engine reports it: one name per language, with
// Chinese Simplified and Traditional told apart from plain Chinese.
#pragma once

#include <string_view>

namespace engine {

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
  Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
  Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian,
  Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown
};

// "Korean", "ChineseSimplified", ...
const char* SystemLanguageName(SystemLanguage language);
// The language of a name; false for a name that is none of them.
bool SystemLanguageFromName(std::string_view name, SystemLanguage& out);

}  // namespace engine
