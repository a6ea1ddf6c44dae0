// The state builder: ages last frame's edges, then applies queued raw events under
// the one-change-per-frame rule described in input.h.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {

struct InputSystem::Frame {
  std::vector<int> fingers;      // fingers whose phase changed this frame
  bool buttons[kButtons] = {};   // mouse buttons that went down or up this frame
  std::vector<KeyCode> keys;     // keys that went down or up this frame
  bool Changed(int finger) const { return std::find(fingers.begin(), fingers.end(), finger) != fingers.end(); }
  bool KeyChanged(KeyCode k) const { return std::find(keys.begin(), keys.end(), k) != keys.end(); }
};

namespace {
bool Contains(const std::vector<KeyCode>& v, KeyCode k) { return std::find(v.begin(), v.end(), k) != v.end(); }
bool IsEnd(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void InputSystem::AddSource(std::shared_ptr<InputSource> source) {
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(std::move(source));
}

void InputSystem::RemoveSource(const InputSource* source) {
  std::erase_if(sources_, [source](const std::shared_ptr<InputSource>& s) { return s.get() == source; });
}

void InputSystem::Reset() {
  queue_.clear();
  for (Edge& b : buttons_) b = {};
  touches_.clear();
  keysHeld_.clear();
  keysDown_.clear();
  keysUp_.clear();
  wheel_ = {};
  mouseFinger_ = -1;
}

void InputSystem::BeginFrame(float dt) {
  // A source may add or remove sources while pumping; pump the list as it was.
  auto sources = sources_;
  for (auto& s : sources) s->Pump(*this, dt);
  AgeState();
  Frame f;
  size_t i = 0;
  for (; i < queue_.size(); ++i)
    if (!Apply(queue_[i], f)) break;
  // What could not be applied waits, in order, for the next frame.
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(i));
}

void InputSystem::AgeState() {
  for (Edge& b : buttons_) b.down = b.up = false;
  keysDown_.clear();
  keysUp_.clear();
  wheel_ = {};
  std::erase_if(touches_, [](const Touch& t) { return IsEnd(t.phase); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

Touch* InputSystem::FindTouch(int finger) {
  for (Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

bool InputSystem::Apply(const InputEvent& e, Frame& f) {
  switch (e.kind) {
    case InputEvent::Kind::MousePresence: mousePresent_ = e.on; return true;
    case InputEvent::Kind::MouseMove: mousePos_ = e.position; return true;
    case InputEvent::Kind::MouseWheel: wheel_ += e.wheel; return true;
    case InputEvent::Kind::MouseButton:
      if (e.id < 0 || e.id >= kButtons) return true;
      if (!ApplyButton(e.id, e.on, f)) return false;
      mousePos_ = e.position;
      return true;
    case InputEvent::Kind::Touch: return ApplyTouch(e, f);
    case InputEvent::Kind::Key: return ApplyKey(e, f);
    case InputEvent::Kind::Pause:
      if (e.on && !f.fingers.empty()) return false;  // let this frame's touches be seen first
      if (e.on) CancelTouches(f);
      paused_ = e.on;
      if (engine_) engine_->SetApplicationPaused(e.on);
      return true;
    case InputEvent::Kind::Focus:
      focused_ = e.on;
      if (engine_) engine_->SetApplicationFocus(e.on);
      return true;
  }
  return true;
}

bool InputSystem::ApplyButton(int button, bool down, Frame& f) {
  Edge& b = buttons_[button];
  if (down == b.held) return true;  // a repeat of the current state changes nothing
  if (f.buttons[button]) return false;
  f.buttons[button] = true;
  b.held = down;
  (down ? b.down : b.up) = true;
  return true;
}

bool InputSystem::ApplyTouch(const InputEvent& e, Frame& f) {
  const int finger = e.id;
  Touch* t = FindTouch(finger);
  const bool began = e.phase == TouchPhase::Began;
  if (e.phase == TouchPhase::Stationary) return true;  // derived by the builder, never posted
  if (began ? (t && !IsEnd(t->phase)) : (!t || IsEnd(t->phase))) return true;  // already down / not down
  // Multi-touch off: a finger that comes down while another is down is never reported,
  // so its later events find no touch and are dropped too.
  if (began && !multiTouch_ &&
      std::any_of(touches_.begin(), touches_.end(), [](const Touch& o) { return !IsEnd(o.phase); }))
    return true;
  const bool drivesMouse = simulateMouse_ && (began ? mouseFinger_ == -1 : mouseFinger_ == finger);
  const bool endsNow = IsEnd(e.phase);
  if (f.Changed(finger)) {
    // A second move in one frame adds up; any other second change waits.
    if (!(e.phase == TouchPhase::Moved && t && t->phase == TouchPhase::Moved)) return false;
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    if (drivesMouse) mousePos_ = e.position;
    return true;
  }
  if (drivesMouse && (began || endsNow) && f.buttons[0]) return false;
  if (began) {
    if (t) return false;  // ended this frame, began again: next frame
    touches_.push_back(Touch{finger, e.position, {}, TouchPhase::Began});
  } else {
    if (e.phase == TouchPhase::Moved && e.position == t->position) return true;
    t->deltaPosition = e.position - t->position;
    t->position = e.position;
    t->phase = e.phase;
  }
  f.fingers.push_back(finger);
  if (drivesMouse) {
    mousePos_ = e.position;
    if (began || endsNow) ApplyButton(0, began, f);
    mouseFinger_ = endsNow ? -1 : finger;
  }
  return true;
}

bool InputSystem::ApplyKey(const InputEvent& e, Frame& f) {
  if (e.key == KeyCode::None) return true;
  const bool held = Contains(keysHeld_, e.key);
  if (e.on == held) return true;
  if (f.KeyChanged(e.key)) return false;
  f.keys.push_back(e.key);
  if (e.on) {
    keysHeld_.push_back(e.key);
    keysDown_.push_back(e.key);
  } else {
    std::erase(keysHeld_, e.key);
    keysUp_.push_back(e.key);
  }
  return true;
}

void InputSystem::CancelTouches(Frame& f) {
  for (Touch& t : touches_) {
    if (IsEnd(t.phase)) continue;
    t.phase = TouchPhase::Canceled;
    t.deltaPosition = {};
    f.fingers.push_back(t.fingerId);
  }
  if (mouseFinger_ != -1) ApplyButton(0, false, f);
  mouseFinger_ = -1;
}

bool InputSystem::GetMouseButtonDown(int b) const { return b >= 0 && b < kButtons && buttons_[b].down; }
bool InputSystem::GetMouseButton(int b) const { return b >= 0 && b < kButtons && buttons_[b].held; }
bool InputSystem::GetMouseButtonUp(int b) const { return b >= 0 && b < kButtons && buttons_[b].up; }
bool InputSystem::GetKeyDown(KeyCode key) const { return Contains(keysDown_, key); }
bool InputSystem::GetKey(KeyCode key) const { return Contains(keysHeld_, key); }
bool InputSystem::GetKeyUp(KeyCode key) const { return Contains(keysUp_, key); }
bool InputSystem::anyKeyDown() const { return !keysDown_.empty(); }

}  // namespace engine
