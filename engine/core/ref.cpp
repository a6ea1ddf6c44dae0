/*
 * Words the log lines for targets that are gone: a dereferenced dead handle is logged with its
 * type and slot and ends the process, while a dropped callback is only logged.
 */
#include "engine/core/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/bind_to.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void AbortOnDeadRef(const std::type_info& type, Handle handle) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the deleter must be free. On failure the
  // raw type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  LogError(std::string("CORE: ") + (handle ? "stale" : "empty") + " Ref<" + name + "> dereferenced (slot " +
           std::to_string(handle.index) + ", generation " + std::to_string(handle.generation) + ")");
  std::abort();
}

std::string BoundOwnerName(const Object* owner) {
  if (!owner) return "(none)";
  // A component reports its game object's name; one without a game object falls through to its
  // own.
  if (auto* c = dynamic_cast<const Component*>(owner); c && c->gameObject()) return c->gameObject()->name();
  return owner->name();
}

void LogDroppedCallback(const std::string& ownerName) {
  Log("CORE: callback of \"" + ownerName + "\" dropped: its owner is gone");
}

}  // namespace engine
