/*
 * Imitates calls between the game and Java in both directions. Going out, JavaClass and JavaObject
 * find the current engine's bridge, which records the call and runs the closure registered under
 * the class and method names; a failed lookup logs and gives null. Coming back, SendToGame queues
 * a message with a due time and Deliver hands over those that are due. A mutex guards the queue,
 * while the class table and call record have no lock.
 */
#include "engine/device/java_bridge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

JavaBridge* Bridge() {
  Engine* e = Engine::Current();
  JavaBridge* b = e ? e->TryGet<JavaBridge>() : nullptr;
  if (!b) LogWarningOnce("device:nobridge", "DEVICE: no native bridge in this engine; Java calls return null");
  return b;
}

}  // namespace

// An empty object pointer counts as null as well, so a caller need not tell it from a value that
// was never set.
bool JavaValue::isNull() const {
  return std::holds_alternative<std::monostate>(v_) ||
         (std::holds_alternative<std::shared_ptr<JavaObject>>(v_) && !std::get<std::shared_ptr<JavaObject>>(v_));
}

bool JavaValue::AsBool(bool def) const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  return def;
}

// Only a stored integer is accepted: a double, a bool or a text such as "5" gives the default. The
// stored 64 bits are narrowed to int.
int JavaValue::AsInt(int def) const {
  if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<int>(*i);
  return def;
}

// Unlike AsInt this also converts, so a stored integer 3 reads as 3.0.
double JavaValue::AsDouble(double def) const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
  return def;
}

std::string JavaValue::AsString(std::string def) const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  return def;
}

std::shared_ptr<JavaObject> JavaValue::AsObject() const {
  if (auto* o = std::get_if<std::shared_ptr<JavaObject>>(&v_)) return *o;
  return nullptr;
}

std::string JavaValue::ToString() const {
  struct V {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      std::string s = std::to_string(d);
      // std::to_string writes six decimals. Cutting the zeros turns "2.500000" into "2.5", while
      // "3.000000" becomes "3." and gets one zero back, so it still reads as a double.
      s.erase(s.find_last_not_of('0') + 1);
      if (s.ends_with('.')) s += '0';
      return s;
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const std::shared_ptr<JavaObject>& o) const {
      return o ? "<" + o->className() + ">" : "null";
    }
  };
  return std::visit(V{}, v_);
}

JavaValue JavaObject::CallArgs(std::string_view method, const JavaArgs& args) {
  JavaBridge* b = Bridge();
  return b ? b->Call(*this, method, args) : JavaValue();
}

// Looks the bridge up directly instead of through Bridge(), so asking causes no warning and leaves
// no call record.
bool JavaClass::exists() const {
  Engine* e = Engine::Current();
  JavaBridge* b = e ? e->TryGet<JavaBridge>() : nullptr;
  return b && b->HasClass(name_);
}

JavaValue JavaClass::CallStaticArgs(std::string_view method, const JavaArgs& args) const {
  JavaBridge* b = Bridge();
  return b ? b->CallStatic(name_, method, args) : JavaValue();
}

JavaValue JavaClass::GetStatic(std::string_view field) const {
  JavaBridge* b = Bridge();
  return b ? b->GetStatic(name_, field) : JavaValue();
}

void JavaBridge::RegisterClass(const std::string& name, JavaClassDef def) { classes_[name] = std::move(def); }

void JavaBridge::Record(std::string_view className, std::string_view method, const JavaArgs& args, bool isStatic) {
  JavaCall c{std::string(className), std::string(method), {}, isStatic};
  // Arguments are kept as text, so the record does not keep Java objects alive.
  for (const JavaValue& a : args) c.args.push_back(a.ToString());
  calls_.push_back(std::move(c));
}

JavaValue JavaBridge::CallStatic(std::string_view className, std::string_view method, const JavaArgs& args) {
  // Recorded before the lookup, so a call to a missing class or method still appears in the
  // record.
  Record(className, method, args, true);
  auto cls = classes_.find(className);
  if (cls == classes_.end()) {
    LogWarningOnce("device:noclass:" + std::string(className),
                   "DEVICE: Java class \"" + std::string(className) + "\" not found");
    return {};
  }
  auto fn = cls->second.statics.find(method);
  if (fn == cls->second.statics.end()) {
    LogError("DEVICE: no static Java method " + std::string(className) + "." + std::string(method));
    return {};
  }
  return fn->second(args);
}

JavaValue JavaBridge::GetStatic(std::string_view className, std::string_view field) const {
  auto cls = classes_.find(className);
  if (cls != classes_.end())
    if (auto f = cls->second.staticFields.find(field); f != cls->second.staticFields.end()) return f->second;
  LogError("DEVICE: no static Java field " + std::string(className) + "." + std::string(field));
  return {};
}

JavaValue JavaBridge::Call(JavaObject& self, std::string_view method, const JavaArgs& args) {
  Record(self.className(), method, args, false);
  auto cls = classes_.find(self.className());
  if (cls != classes_.end())
    if (auto fn = cls->second.methods.find(method); fn != cls->second.methods.end()) return fn->second(self, args);
  LogError("DEVICE: no Java method " + self.className() + "." + std::string(method));
  return {};
}

int JavaBridge::CallCount(std::string_view className, std::string_view method) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const JavaCall& c) {
    return c.className == className && c.method == method;
  }));
}

void JavaBridge::SendToGame(std::string object, std::string method, std::string text, double delaySeconds) {
  // A negative, infinite or NaN delay becomes zero. A NaN due time would otherwise break the
  // ordering that the sort in Deliver relies on.
  double delay = std::isfinite(delaySeconds) && delaySeconds > 0.0 ? delaySeconds : 0.0;
  std::lock_guard lock(mutex_);
  // The delay counts from the time of the last Deliver: after a delivery at 2.0, a delay of 0.5 is
  // due at 2.5. The sequence number is taken under the lock, so it follows the queue's order.
  messages_.push_back({std::move(object), std::move(method), std::move(text), now_.load() + delay, seq_++});
}

size_t JavaBridge::PendingMessages() const {
  std::lock_guard lock(mutex_);
  return messages_.size();
}

void JavaBridge::Deliver(double now) {
  // Stored before the messages go out, so that a receiver's reply counts its delay from this
  // frame.
  now_.store(now);
  std::vector<Message> due;
  {
    std::lock_guard lock(mutex_);
    auto split = std::stable_partition(messages_.begin(), messages_.end(),
                                       [now](const Message& m) { return m.due > now + 1e-9; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(messages_.end()));
    messages_.erase(split, messages_.end());
  }
  // Earlier due times go first and equal ones keep their send order, even when several fell due
  // within one frame.
  std::sort(due.begin(), due.end(),
            [](const Message& a, const Message& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  // Delivered outside the lock: a receiver may send again (that lands next frame).
  for (const Message& m : due) engine::SendMessage(m.object, m.method, m.text);
}

}  // namespace engine
