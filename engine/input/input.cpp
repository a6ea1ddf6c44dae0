// Raw event constructors, key names and the static facade over InputSystem.
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {

// Fields in declaration order: kind, position, wheel, id, on, phase, key.
InputEvent InputEvent::MousePresent(bool present) { return {.kind = Kind::MousePresence, .on = present}; }
// Fields not named in these initialisers keep the defaults from InputEvent, such as id 0 and
// KeyCode::None.
InputEvent InputEvent::MouseMoved(Vector2 pos) { return {.kind = Kind::MouseMove, .position = pos}; }
InputEvent InputEvent::MouseButton(int button, bool down, Vector2 pos) {
  return {.kind = Kind::MouseButton, .position = pos, .id = button, .on = down};
}
InputEvent InputEvent::MouseWheel(Vector2 delta) { return {.kind = Kind::MouseWheel, .wheel = delta}; }
InputEvent InputEvent::TouchEvent(int finger, TouchPhase phase, Vector2 pos) {
  return {.kind = Kind::Touch, .position = pos, .id = finger, .phase = phase};
}
InputEvent InputEvent::KeyEvent(KeyCode key, bool down) { return {.kind = Kind::Key, .on = down, .key = key}; }
// For Pause a true `on` means the application stops, while for Focus below it means the
// application is in front.
InputEvent InputEvent::Pause(bool paused) { return {.kind = Kind::Pause, .on = paused}; }
InputEvent InputEvent::Focus(bool focused) { return {.kind = Kind::Focus, .on = focused}; }

namespace {

struct NamedKey { const char* name; KeyCode key; };
// Both name lookups read this table first; letters, digits and function keys are left out because
// their codes run in sequence and can be computed.
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},         {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},       {"Space", KeyCode::Space},     {"Delete", KeyCode::Delete},
    {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow},
    {"RightShift", KeyCode::RightShift}, {"LeftShift", KeyCode::LeftShift},
    {"RightControl", KeyCode::RightControl}, {"LeftControl", KeyCode::LeftControl},
    {"RightAlt", KeyCode::RightAlt},   {"LeftAlt", KeyCode::LeftAlt},
};

// Looked up afresh on every call, so the facade follows whichever engine is current. The result is
// null without an engine or an input service, and each caller must handle that.
InputSystem* System() {
  Engine* e = Engine::Current();
  return e ? e->TryGet<InputSystem>() : nullptr;
}

}  // namespace

// Names are case sensitive: "A" is a key, "a" gives None.
KeyCode KeyCodeFromName(std::string_view name) {
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) return k.key;
  // Letter codes are the lower-case ASCII values while the names are upper case, so "C" becomes
  // 'a' + 2 = 99, which is KeyCode::C.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return static_cast<KeyCode>('a' + (name[0] - 'A'));
  // "Alpha7" gives 48 + 7 = 55; the size test keeps "Alpha" and "Alpha10" out.
  if (name.size() == 6 && name.starts_with("Alpha") && name[5] >= '0' && name[5] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    // A character that is no digit makes n negative, and later digits cannot bring it back into
    // range: "Fx1" goes to -100, then -999. "F12" goes to 1, then 12, and the code is 282 + 12 - 1
    // = 293.
    for (char c : name.substr(1)) n = (c >= '0' && c <= '9') ? n * 10 + (c - '0') : -100;
    if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
  }
  return KeyCode::None;
}

// Returns pointers to static text, so callers never free them and may keep them. For every key it
// can name, the result reads back through KeyCodeFromName to the same key.
const char* KeyCodeName(KeyCode key) {
  for (const NamedKey& k : kNamedKeys)
    if (key == k.key) return k.name;
  static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                  "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const char* digits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                 "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
  static const char* fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
  int v = static_cast<int>(key);
  // Relies on the letter and digit codes being ASCII; KeyCode::C is 99, so index 2 gives "C".
  if (v >= 'a' && v <= 'z') return letters[v - 'a'];
  if (v >= '0' && v <= '9') return digits[v - '0'];
  if (key >= KeyCode::F1 && key <= KeyCode::F12) return fkeys[v - static_cast<int>(KeyCode::F1)];
  return "None";
}

namespace Input {

// In these queries the null test comes first, so a missing service reads as false, zero or a zero
// vector instead of being dereferenced.
bool mousePresent() { auto* s = System(); return s && s->mousePresent(); }
bool GetMouseButtonDown(int b) { auto* s = System(); return s && s->GetMouseButtonDown(b); }
bool GetMouseButton(int b) { auto* s = System(); return s && s->GetMouseButton(b); }
bool GetMouseButtonUp(int b) { auto* s = System(); return s && s->GetMouseButtonUp(b); }
Vector3 mousePosition() { auto* s = System(); return s ? s->mousePosition() : Vector3{}; }
Vector2 mouseScrollDelta() { auto* s = System(); return s ? s->mouseScrollDelta() : Vector2{}; }
int touchCount() { auto* s = System(); return s ? s->touchCount() : 0; }

Touch GetTouch(int index) {
  auto* s = System();
  int count = s ? s->touchCount() : 0;
  // Without a service the count is 0, so every index is refused here and `s` is never null at the
  // read below.
  if (index < 0 || index >= count) {
    // The text carries the index and count, but the key is fixed, so all bad indexes share one
    // warning.
    LogWarningOnce("input:gettouch", "INPUT: GetTouch(" + std::to_string(index) + ") with " +
                                         std::to_string(count) + " touches; an empty touch is returned");
    return Touch{};
  }
  return s->touches()[static_cast<size_t>(index)];
}

bool GetKeyDown(KeyCode key) { auto* s = System(); return s && s->GetKeyDown(key); }
bool GetKey(KeyCode key) { auto* s = System(); return s && s->GetKey(key); }
bool GetKeyUp(KeyCode key) { auto* s = System(); return s && s->GetKeyUp(key); }
bool anyKeyDown() { auto* s = System(); return s && s->anyKeyDown(); }
// With no service this reads true, the same as the initial setting of a new InputSystem.
bool multiTouchEnabled() { auto* s = System(); return !s || s->multiTouchEnabled(); }
// The setting lives in the service, so without one the call has no effect and nothing is
// remembered for later.
void SetMultiTouchEnabled(bool on) {
  if (auto* s = System()) s->SetMultiTouchEnabled(on);
}
bool simulateMouseWithTouches() { auto* s = System(); return !s || s->simulateMouseWithTouches(); }
void SetSimulateMouseWithTouches(bool on) {
  if (auto* s = System()) s->SetSimulateMouseWithTouches(on);
}

}  // namespace Input

}  // namespace engine
