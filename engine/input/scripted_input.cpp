#include "engine/input/scripted_input.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_builder.h"

namespace engine {

namespace {

bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

std::string Where(int line) { return "INPUT: script line " + std::to_string(line) + ": "; }

}  // namespace

ScriptedInput& ScriptedInput::Add(Op op, Point a, Point b, float seconds, int finger) {
  Step s;
  s.op = op;
  s.a = a;
  s.b = b;
  s.seconds = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  s.finger = finger;
  steps_.push_back(s);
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
  size_t first = script.find_first_not_of(" \t\r\n");
  std::deque<Step> parsed;
  bool ok = first != std::string::npos && (script[first] == '[' || script[first] == '{')
                ? ParseJson(script, parsed)
                : ParseText(script, parsed);
  if (ok) steps_.insert(steps_.end(), parsed.begin(), parsed.end());
  return ok;
}

bool ScriptedInput::ParseText(const std::string& text, std::deque<Step>& out) const {
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;
    Step s;
    size_t i = 0;
    if (w[0] == "finger") {
      float f = 0;
      if (w.size() < 3 || !ParseFloat(w[1], f) || f < 0 || f != std::floor(f)) {
        LogError(Where(n) + "\"finger\" needs a whole number and a step");
        return false;
      }
      s.finger = static_cast<int>(f);
      i = 2;
    }
    const std::string op = w[i++];
    bool world = i < w.size() && w[i] == "world";
    if (world) ++i;
    std::vector<float> v;
    std::string keyName;
    for (; i < w.size(); ++i) {
      float x = 0;
      if (op == "key" && keyName.empty()) {
        keyName = w[i];
      } else if (!ParseFloat(w[i], x)) {
        LogError(Where(n) + "\"" + w[i] + "\" is not a number");
        return false;
      } else {
        v.push_back(x);
      }
    }
    auto need = [&](size_t lo, size_t hi) {
      if (v.size() >= lo && v.size() <= hi) return true;
      LogError(Where(n) + "\"" + op + "\" takes " + std::to_string(lo) + (lo == hi ? "" : " to " + std::to_string(hi)) +
               " numbers, not " + std::to_string(v.size()));
      return false;
    };
    auto pt = [&](size_t k) { return Point{Vector3{v[k], v[k + 1], 0.0f}, world}; };
    if (op == "wait") {
      if (!need(1, 1)) return false;
      s.op = Op::Wait, s.seconds = v[0];
    } else if (op == "press" || op == "tap") {
      if (!need(2, 2)) return false;
      s.op = op == "press" ? Op::Press : Op::Tap, s.a = pt(0);
    } else if (op == "move") {
      if (!need(2, 3)) return false;
      s.op = Op::Move, s.a = pt(0), s.seconds = v.size() == 3 ? v[2] : 0.0f;
    } else if (op == "drag") {
      if (!need(5, 5)) return false;
      s.op = Op::Drag, s.a = pt(0), s.b = pt(2), s.seconds = v[4];
    } else if (op == "release" || op == "back" || op == "pause" || op == "resume") {
      if (!need(0, 0)) return false;
      s.op = op == "release" ? Op::Release : op == "back" ? Op::Key : op == "pause" ? Op::Pause : Op::Resume;
      if (op == "back") s.key = KeyCode::Escape;
    } else if (op == "key") {
      s.op = Op::Key, s.key = KeyCodeFromName(keyName);
      if (s.key == KeyCode::None || !v.empty()) {
        LogError(Where(n) + "unknown key \"" + keyName + "\"");
        return false;
      }
    } else {
      LogError(Where(n) + "unknown step \"" + op + "\"");
      return false;
    }
    if (s.seconds < 0.0f) {
      LogError(Where(n) + "a negative duration");
      return false;
    }
    out.push_back(s);
  }
  return true;
}

bool ScriptedInput::ParseJson(const std::string& text, std::deque<Step>& out) const {
  using Json = nlohmann::json;
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    LogError("INPUT: the input script is not a JSON array of steps");
    return false;
  }
  // Each entry is rewritten as a text line, so both forms share one set of rules.
  std::string lines;
  for (size_t n = 0; n < doc.size(); ++n) {
    const Json& e = doc[n];
    auto num = [&](const Json& j) { return j.is_number() ? std::to_string(j.get<double>()) : std::string("?"); };
    auto pair = [&](const Json& j) {
      return j.is_array() && j.size() == 2 ? num(j[0]) + " " + num(j[1]) : std::string("? ?");
    };
    if (!e.is_object() || !e.contains("op") || !e["op"].is_string()) {
      LogError("INPUT: script entry " + std::to_string(n) + ": no \"op\"");
      return false;
    }
    std::string op = e["op"].get<std::string>(), line;
    if (e.contains("finger")) line += "finger " + num(e["finger"]) + " ";
    line += op;
    if (e.value("world", false)) line += " world";
    if (op == "key") line += " " + e.value("key", std::string("?"));
    if (e.contains("x") || e.contains("y")) line += " " + num(e.value("x", Json())) + " " + num(e.value("y", Json()));
    if (op == "drag") line += " " + pair(e.value("from", Json())) + " " + pair(e.value("to", Json()));
    if (e.contains("seconds")) line += " " + num(e["seconds"]);
    lines += line + "\n";
  }
  return ParseText(lines, out);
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

void ScriptedInput::Pump(InputSystem& input, float dt) {
  if (started_) now_ += dt;
  started_ = true;
  while (true) {
    if (motion_.active && !RunMotion(input)) return;
    if (waitUntil_ > now_ + 1e-9 || steps_.empty()) return;
    Step s = steps_.front();
    steps_.pop_front();
    Run(s, input);
  }
}

bool ScriptedInput::RunMotion(InputSystem& input) {
  Motion& m = motion_;
  double k = m.duration > 0.0f ? (now_ - m.t0) / m.duration : 1.0;
  if (k > 1.0 - 1e-9) k = 1.0;
  Vector2 pos = k >= 1.0 ? m.to : m.from + (m.to - m.from) * static_cast<float>(k);
  if (!(pos == last_[m.finger])) input.Post(InputEvent::TouchEvent(m.finger, TouchPhase::Moved, pos));
  last_[m.finger] = pos;
  if (k < 1.0) return false;
  m.active = false;
  if (m.release) input.Post(InputEvent::TouchEvent(m.finger, TouchPhase::Ended, pos));
  return true;
}

void ScriptedInput::Run(const Step& s, InputSystem& input) {
  Vector2 a, b;
  const int f = s.finger;
  switch (s.op) {
    case Op::Wait: waitUntil_ = now_ + s.seconds; break;
    case Op::Press:
    case Op::Tap:
      if (!ToScreen(s.a, a)) break;
      input.Post(InputEvent::TouchEvent(f, TouchPhase::Began, a));
      if (s.op == Op::Tap) input.Post(InputEvent::TouchEvent(f, TouchPhase::Ended, a));
      last_[f] = a;
      break;
    case Op::Move:
    case Op::Drag:
      if (!ToScreen(s.a, a) || (s.op == Op::Drag && !ToScreen(s.b, b))) break;
      if (s.op == Op::Drag) {
        input.Post(InputEvent::TouchEvent(f, TouchPhase::Began, a));
        last_[f] = a;
      }
      motion_ = Motion{true, s.op == Op::Drag, f, last_[f], s.op == Op::Drag ? b : a, now_, s.seconds};
      break;
    case Op::Release: input.Post(InputEvent::TouchEvent(f, TouchPhase::Ended, last_[f])); break;
    case Op::Key:
      input.Post(InputEvent::KeyEvent(s.key, true));
      input.Post(InputEvent::KeyEvent(s.key, false));
      break;
    case Op::Pause: input.Post(InputEvent::Pause(true)); break;
    case Op::Resume: input.Post(InputEvent::Pause(false)); break;
  }
}

}  // namespace engine
