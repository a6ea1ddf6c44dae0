/*
 * Forwards static calls to the current engine's Prefs, which Store looks up anew each time, so no
 * pointer is kept from one engine to the next. Without a store, getters hand back the default they
 * were given, HasKey gives false and the other calls do nothing.
 */
#include "engine/storage/player_prefs.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"

namespace engine {

// Null both without an engine and with an engine that has no Prefs, so callers must test the
// result.
Prefs* PlayerPrefs::Store() {
  Engine* engine = Engine::Current();
  Prefs* prefs = engine ? engine->TryGet<Prefs>() : nullptr;
  if (!prefs) LogWarningOnce("storage-no-prefs", "STORAGE: no preference store is installed; defaults are read and writes dropped");
  return prefs;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  Prefs* p = Store();
  return p ? p->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  Prefs* p = Store();
  return p ? p->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  Prefs* p = Store();
  return p ? p->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (Prefs* p = Store()) p->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (Prefs* p = Store()) p->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (Prefs* p = Store()) p->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  Prefs* p = Store();
  return p && p->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (Prefs* p = Store()) p->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  if (Prefs* p = Store()) p->DeleteAll();
}

// Returns before the data is on disk, as Prefs::Save passes the text to a writer thread.
void PlayerPrefs::Save() {
  if (Prefs* p = Store()) p->Save();
}

}  // namespace engine
