/*
 * Turns a row's file name into clip names and those names into loaded clips. ExpandClipNames does
 * the parsing and returns errors as text, RowClipNames logs them, and LoadClipsAt joins the names
 * to a root folder and loads what it finds. A bad set, a refused path or a missing file costs the
 * row those clips and does not stop the others.
 */
#include "module/sound/sound_clip_names.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace Pavix::Module::Sound {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end number: decimal digits only, at most kMaxClipSetEnd.
bool ParseEnd(std::string_view text, int& out) {
  if (text.empty()) return false;
  // Needed before from_chars, which would accept a minus sign.
  for (char c : text)
    if (!IsDigit(c)) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // A number too large for int sets ec and is refused like one above the limit.
  return ec == std::errc() && ptr == text.data() + text.size() && out <= kMaxClipSetEnd;
}

}  // namespace

ClipNames ExpandClipNames(std::string_view fileName) {
  ClipNames result;
  const size_t tilde = fileName.find('~');
  if (tilde == std::string_view::npos) {
    result.names.emplace_back(fileName);
    return result;
  }
  std::string_view left = fileName.substr(0, tilde);
  std::string_view right = fileName.substr(tilde + 1);
  // What follows a second "~" is ignored: "x1~3~9" is read as "x1~3".
  right = right.substr(0, right.find('~'));
  // The left part's last character is the start digit; what stands before it,
  // possibly nothing, is the prefix ("1~3" names "1", "2", "3").
  if (left.empty() || !IsDigit(left.back())) {
    result.error = "no start digit";
    return result;
  }
  int end = 0;
  if (!ParseEnd(right, end)) {
    result.error = "no end number";
    return result;
  }
  // "x1~3" gives the prefix "x" and the numbers 1 to 3. Just one digit is the start: "x10~12" has
  // the prefix "x1" and runs from 0 to 12, so from "x10" to "x112".
  const std::string prefix(left.substr(0, left.size() - 1));
  // An end below the start, as in "x5~3", gives no names and no error.
  for (int i = left.back() - '0'; i <= end; ++i) result.names.push_back(prefix + std::to_string(i));
  return result;
}

std::vector<std::string> RowClipNames(const SoundSource& row) {
  ClipNames names = ExpandClipNames(row.fileName);
  if (!names.ok())
    engine::LogError("SOUND: row \"" + row.key + "\" has a malformed clip set \"" + row.fileName + "\" (" +
                     names.error + "); it gets no clips");
  // A member of a local is not moved on return by itself; without std::move the list would be
  // copied.
  return std::move(names.names);
}

const char* ResourceRootOf(ESoundType type) {
  switch (type) {
    case ESoundType::Bgm:
      return BGM_PATH_ROOT;
    case ESoundType::Narration:
      return NARRATION_PATH_ROOT;
    case ESoundType::Effect:
      return EFFECT_PATH_ROOT;
    case ESoundType::UI:
      return UI_PATH_ROOT;
  }
  // Reached for a value outside the four members; the clip name then stands alone as the path.
  return "";
}

std::vector<std::shared_ptr<engine::AudioClip>> LoadClipsAt(const std::string& root,
                                                             const std::vector<std::string>& names,
                                                             const std::string& key) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  engine::Engine* e = engine::Engine::Current();
  if (!e) return clips;
  engine::ResourceStore& store = e->resources();
  for (const std::string& name : names) {
    const std::string path = root + name;
    if (!engine::ResourceStore::IsSafePath(path)) {
      engine::LogError("SOUND: row \"" + key + "\" names the clip \"" + path + "\", which is refused");
      continue;
    }
    // Checked first: a plain load would hand back the silent placeholder.
    if (store.FindFile(typeid(engine::AudioClip), path).empty()) {
      // Keyed by path, so a clip missing from several rows is reported for the first of them.
      engine::LogWarningOnce("sound:clip:" + path, "SOUND: clip \"" + path + "\" of row \"" + key +
                                                       "\" is missing; the row plays without it");
      continue;
    }
    // Skipped names leave no gap, so a clip's position need not match its name's position.
    if (auto clip = store.Load<engine::AudioClip>(path)) clips.push_back(std::move(clip));
  }
  return clips;
}

std::vector<std::shared_ptr<engine::AudioClip>> LoadClipsFromResources(const SoundSource& row) {
  return LoadClipsAt(ResourceRootOf(row.type), RowClipNames(row), row.key);
}

}  // namespace Pavix::Module::Sound
