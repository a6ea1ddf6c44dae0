/*
 * Parses input scripts into a queue of steps and plays that queue against the frame clock. Text
 * goes line by line through SplitLine and MakeStep; JSON is first rewritten as such lines. Play
 * advances now_ and runs the steps that are due, while cursor_ holds the script time at which the
 * next one starts, so durations add up without being rounded to frames. Only one motion can be
 * active, and it blocks the steps behind it. Results go to a ScriptOutput; Pump supplies one that
 * posts to the InputSystem.
 */
#include "engine/input/scripted_input.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "engine/data/json_fields.h"

namespace engine {

namespace {

constexpr int kMaxFinger = 31;

// The whole word has to be a finite number: 12px stops early and fails, and 1e39 overflows to
// infinity and fails too. out may be overwritten even when the result is false.
bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

ScriptedInput& ScriptedInput::Add(Op op, Point a, Point b, float seconds, int finger) {
  Step s;
  s.op = op;
  s.a = a;
  s.b = b;
  // Steps built in code are clamped, so a negative or NaN duration plays as 0. A script with a
  // negative duration is refused in MakeStep instead.
  s.seconds = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  s.finger = finger;
  steps_.push_back(s);
  return *this;
}

ScriptedInput& ScriptedInput::AddButton(Op op, int button, Vector2 v) {
  Add(op, {Vector3{v.x, v.y, 0.0f}, false}, {}, 0, 0);
  steps_.back().button = button;
  return *this;
}

ScriptedInput& ScriptedInput::Wait(float seconds) { return Add(Op::Wait, {}, {}, seconds, 0); }

ScriptedInput& ScriptedInput::Key(KeyCode key) {
  Add(Op::Key, {}, {}, 0, 0);
  steps_.back().key = key;
  return *this;
}

bool ScriptedInput::LoadFile(const std::string& path) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    LogError("INPUT: cannot read the input script " + path);
    return false;
  }
  return Load(text);
}

bool ScriptedInput::Load(const std::string& script) {
  // The first character that is not blank picks the form. A leading { also goes to the JSON
  // parser, so a lone object is reported as not being an array. An empty script is valid text with
  // no steps.
  size_t first = script.find_first_not_of(" \t\r\n");
  std::deque<Step> parsed;
  bool ok = first != std::string::npos && (script[first] == '[' || script[first] == '{')
                ? ParseJson(script, parsed)
                : ParseText(script, parsed, "line", 1);
  if (ok) steps_.insert(steps_.end(), parsed.begin(), parsed.end());
  return ok;
}

// One line split into its parts: "[finger N] op [world] numbers..." or "key Name".
struct ScriptedInput::Line {
  int finger = 0;
  std::string op, key;
  bool world = false;
  std::vector<float> v;
};

// w must not be empty, which ParseText ensures. The words "finger 2 drag world 1 0 2 0 0.03125"
// give finger 2, op drag, world on and five numbers; whether the count fits the op is left to
// MakeStep.
bool ScriptedInput::SplitLine(const std::vector<std::string>& w, const std::string& where, Line& out) {
  size_t i = 0;
  if (w[0] == "finger") {
    float f = 0;
    if (w.size() < 3 || !ParseFloat(w[1], f) || f < 0 || f > kMaxFinger || f != std::floor(f)) {
      LogError(where + "\"finger\" needs a whole number from 0 to " + std::to_string(kMaxFinger) + " and a step");
      return false;
    }
    out.finger = static_cast<int>(f);
    i = 2;
  }
  out.op = w[i++];
  out.world = i < w.size() && w[i] == "world";
  if (out.world) ++i;
  if (out.op == "key" && i < w.size()) out.key = w[i++];
  for (; i < w.size(); ++i) {
    float x = 0;
    if (!ParseFloat(w[i], x)) {
      LogError(where + "\"" + w[i] + "\" is not a number");
      return false;
    }
    out.v.push_back(x);
  }
  return true;
}

bool ScriptedInput::MakeStep(const Line& l, const std::string& where, Step& s) {
  // lo and hi bound the count of numbers, which keeps the indexing into v below in range.
  struct Form { const char* op; Op kind; size_t lo, hi; };
  static const Form kForms[] = {
      {"wait", Op::Wait, 1, 1},     {"press", Op::Press, 2, 2},    {"tap", Op::Tap, 2, 2},
      {"move", Op::Move, 2, 3},     {"drag", Op::Drag, 5, 5},      {"release", Op::Release, 0, 0},
      {"back", Op::Key, 0, 0},      {"key", Op::Key, 0, 0},        {"pause", Op::Pause, 0, 0},
      {"resume", Op::Resume, 0, 0}, {"mousedown", Op::MouseDown, 3, 3}, {"mouseup", Op::MouseUp, 3, 3},
      {"wheel", Op::Wheel, 1, 2},
  };
  const Form* f = nullptr;
  for (const Form& form : kForms)
    if (l.op == form.op) f = &form;
  if (!f) {
    LogError(where + "unknown step \"" + l.op + "\"");
    return false;
  }
  const std::vector<float>& v = l.v;
  if (v.size() < f->lo || v.size() > f->hi) {
    LogError(where + "\"" + l.op + "\" takes " + std::to_string(f->lo) +
             (f->lo == f->hi ? "" : " to " + std::to_string(f->hi)) + " numbers, not " + std::to_string(v.size()));
    return false;
  }
  auto pt = [&](size_t k) { return Point{Vector3{v[k], v[k + 1], 0.0f}, l.world}; };
  s.op = f->kind;
  s.finger = l.finger;
  if (s.op == Op::Wait) s.seconds = v[0];
  // For the mouse button steps this pairs the button number with x; pt(1) below replaces it with
  // the position.
  if (v.size() >= 2) s.a = pt(0);
  if (s.op == Op::Move && v.size() == 3) s.seconds = v[2];
  if (s.op == Op::Drag) s.b = pt(2), s.seconds = v[4];
  if (s.op == Op::MouseDown || s.op == Op::MouseUp) {
    if (v[0] != 0.0f && v[0] != 1.0f && v[0] != 2.0f) {
      LogError(where + "a mouse button is 0, 1 or 2");
      return false;
    }
    s.button = static_cast<int>(v[0]);
    s.a = pt(1);
  }
  if (s.op == Op::Wheel) s.a = Point{v.size() == 1 ? Vector3{0.0f, v[0], 0.0f} : Vector3{v[0], v[1], 0.0f}, false};
  if (s.op == Op::Key) s.key = l.op == "back" ? KeyCode::Escape : KeyCodeFromName(l.key);
  if (s.op == Op::Key && s.key == KeyCode::None) {
    LogError(where + "unknown key \"" + l.key + "\"");
    return false;
  }
  if (s.seconds < 0.0f) {
    LogError(where + "a negative duration");
    return false;
  }
  return true;
}

// unit and first only shape the place named in errors. A bad line stops the parse with the earlier
// steps left in out, which Load then discards.
bool ScriptedInput::ParseText(const std::string& text, std::deque<Step>& out, const char* unit, int first) {
  std::istringstream lines(text);
  std::string line;
  for (int n = first; std::getline(lines, line); ++n) {
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;
    const std::string where = std::string("INPUT: script ") + unit + " " + std::to_string(n) + ": ";
    Line parts;
    Step s;
    if (!SplitLine(w, where, parts) || !MakeStep(parts, where, s)) return false;
    out.push_back(s);
  }
  return true;
}

bool ScriptedInput::ParseJson(const std::string& text, std::deque<Step>& out) {
  using Json = nlohmann::json;
  data::Result<Json> doc = data::ParseJson(text);
  if (!doc || !doc->is_array()) {
    LogError("INPUT: the input script is not a JSON array of steps" + (doc ? std::string() : " (" + doc.error() + ")"));
    return false;
  }
  // Each entry is rewritten as a text line, so both forms share one set of rules; a
  // member of the wrong kind is skipped with a warning, and the line then says what
  // is missing.
  std::string lines;
  for (size_t n = 0; n < doc->size(); ++n) {
    const Json& e = (*doc)[n];
    const data::JsonFields f(e, "INPUT: script entry " + std::to_string(n));
    // A missing or mistyped number becomes ?, which ParseFloat rejects. An x of "1" gives the line
    // "tap ? 2", and the script is refused.
    auto num = [&](const char* key) {
      std::optional<double> v = f.Number(key);
      return v ? data::FormatDouble(*v) : std::string("?");
    };
    auto pair = [&](const char* key) {
      const Json* a = f.Array(key);
      auto at = [&](size_t i) {
        return a->size() == 2 && (*a)[i].is_number() ? data::FormatDouble((*a)[i].get<double>()) : std::string("?");
      };
      return a ? at(0) + " " + at(1) : std::string("? ?");
    };
    std::optional<std::string> op = f.String("op");
    if (!e.is_object() || !op) {
      LogError("INPUT: script entry " + std::to_string(n) + ": no \"op\"");
      return false;
    }
    std::string line;
    if (f.Find("finger")) line += "finger " + num("finger") + " ";
    line += *op;
    if (f.Bool("world", false)) line += " world";
    if (*op == "key") line += " " + f.String("key", "?");
    if (*op == "mousedown" || *op == "mouseup") line += " " + num("button");
    // A wheel entry may leave out x, which then counts as 0, but a missing y becomes ? and fails.
    if (*op == "wheel") line += " " + (f.Find("x") ? num("x") : std::string("0")) + " " + num("y");
    else if (f.Find("x") || f.Find("y")) line += " " + num("x") + " " + num("y");
    if (*op == "drag") line += " " + pair("from") + " " + pair("to");
    // The duration goes last because MakeStep reads it there: v[2] for a move, v[4] for a drag
    // after its two points.
    if (f.Find("seconds")) line += " " + num("seconds");
    lines += line + "\n";
  }
  return ParseText(lines, out, "entry", 0);
}

bool ScriptedInput::ToScreen(const Point& p, Vector2& out) const {
  if (!p.world) {
    out = {p.p.x, p.p.y};
    return true;
  }
  if (!worldToScreen_) {
    LogError("INPUT: a scripted world point needs SetWorldToScreen; the step is skipped");
    return false;
  }
  out = worldToScreen_(p.p);
  return true;
}

void ScriptOutput::Mouse(const InputEvent&) {
  LogWarningOnce("INPUT: script mouse steps", "INPUT: this script output has no mouse; mouse steps are skipped");
}

namespace {

// Steps straight into the input system.
class SystemOutput : public ScriptOutput {
 public:
  explicit SystemOutput(InputSystem& input) : input_(input) {}
  void Touch(int finger, TouchPhase phase, Vector2 screen) override {
    input_.Post(InputEvent::TouchEvent(finger, phase, screen));
  }
  void Key(KeyCode key, bool down) override { input_.Post(InputEvent::KeyEvent(key, down)); }
  void Pause(bool paused) override { input_.Post(InputEvent::Pause(paused)); }
  // Announces the mouse before its first event. Pump builds a new output for each call, so later
  // frames with mouse steps announce it again, which just sets the same flag.
  void Mouse(const InputEvent& e) override {
    if (!mouseShown_) input_.Post(InputEvent::MousePresent(true));
    mouseShown_ = true;
    input_.Post(e);
  }

 private:
  InputSystem& input_;
  bool mouseShown_ = false;
};

}  // namespace

void ScriptedInput::Pump(InputSystem& input, float dt) {
  SystemOutput out(input);
  Play(out, dt);
}

void ScriptedInput::Play(ScriptOutput& out, float dt) {
  // The first call leaves the clock where it is, so opening steps play in the first frame whatever
  // its dt.
  if (started_) {
    prevNow_ = now_;
    now_ += dt;
  }
  started_ = true;
  while (true) {
    // An unfinished motion ends this call's work. Once it finishes the loop goes on, so several
    // steps that are due can play in one frame.
    if (motion_.active && !RunMotion(out)) return;
    if (waitUntil_ > now_ + kSlack || steps_.empty()) return;
    Step s = steps_.front();
    steps_.pop_front();
    // A step due before the last frame was added after it: its time starts now.
    if (cursor_ < prevNow_ + kSlack) cursor_ = now_;
    Run(s, out);
  }
}

// Posts the finger's place at now_ and returns true once the motion is over. From x = 100 to 164
// in 0.0625 s, at 0.015625 s k is 0.25 and x is 116.
bool ScriptedInput::RunMotion(ScriptOutput& out) {
  Motion& m = motion_;
  double k = m.duration > 0.0f ? (now_ - m.t0) / m.duration : 1.0;
  // The slack absorbs rounding in the summed frame times, so the motion ends in the intended frame
  // and lands exactly on its target.
  if (now_ + kSlack >= m.t0 + m.duration) k = 1.0;
  Vector2 pos = k >= 1.0 ? m.to : m.from + (m.to - m.from) * static_cast<float>(k);
  if (!(pos == last_[m.finger])) out.Touch(m.finger, TouchPhase::Moved, pos);
  last_[m.finger] = pos;
  if (k < 1.0) return false;
  m.active = false;
  if (m.release) out.Touch(m.finger, TouchPhase::Ended, pos);
  return true;
}

void ScriptedInput::Run(const Step& s, ScriptOutput& out) {
  Vector2 a, b;
  const int f = s.finger;
  switch (s.op) {
    case Op::Wait:
      // Counted from the step's due time, not from now_, so a late frame does not lengthen the
      // script.
      cursor_ += s.seconds;
      waitUntil_ = cursor_;
      break;
    case Op::Press:
    case Op::Tap:
      if (!ToScreen(s.a, a)) break;
      out.Touch(f, TouchPhase::Began, a);
      // Posted together with the press; InputSystem holds the end back until the next frame, so
      // the tap is seen as down first.
      if (s.op == Op::Tap) out.Touch(f, TouchPhase::Ended, a);
      last_[f] = a;
      break;
    case Op::Move:
    case Op::Drag:
      // Both ends are converted before anything is posted, so a drag that cannot be converted
      // leaves no finger down.
      if (!ToScreen(s.a, a) || (s.op == Op::Drag && !ToScreen(s.b, b))) break;
      if (s.op == Op::Drag) {
        out.Touch(f, TouchPhase::Began, a);
        last_[f] = a;
      }
      // A drag lifts its finger at the end, a move does not. A move starts from the finger's last
      // point. The start time is cursor_, so a motion due between two frames is already partly
      // done in its first one.
      motion_ = Motion{true, s.op == Op::Drag, f, last_[f], s.op == Op::Drag ? b : a, cursor_, s.seconds};
      cursor_ += s.seconds;
      break;
    case Op::Release: out.Touch(f, TouchPhase::Ended, last_[f]); break;
    case Op::Key:
      out.Key(s.key, true);
      out.Key(s.key, false);
      break;
    case Op::MouseDown:
    case Op::MouseUp:
      out.Mouse(InputEvent::MouseMoved({s.a.p.x, s.a.p.y}));
      out.Mouse(InputEvent::MouseButton(s.button, s.op == Op::MouseDown, {s.a.p.x, s.a.p.y}));
      break;
    case Op::Wheel: out.Mouse(InputEvent::MouseWheel({s.a.p.x, s.a.p.y})); break;
    case Op::Pause: out.Pause(true); break;
    case Op::Resume: out.Pause(false); break;
  }
}

}  // namespace engine
