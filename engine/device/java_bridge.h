// The native bridge: Java classes of the phone reached by class name and method
// name, with string, int, bool, float and object arguments and results, and string
// messages that the native side sends back to a named scene object.
//
// On the desktop there is no Java: classes are registered as tables of C++
// functions (DesktopPlugin registers the maker's plugin classes). Game code calls
//   JavaClass util("com.pavix.plugin.Util");
//   JavaValue inst = util.CallStatic("getInstance");
//   if (auto obj = inst.AsObject()) obj->Call("moreApp", identifier);
// A class that is not registered, or a method a class lacks, logs one "DEVICE:"
// line and returns null, as a missing plugin would.
//
// Who owns what: the JavaBridge service (one per Engine) owns the class tables,
// the recorder of every call (tests read it) and the queue of messages back.
// Messages are delivered on the main thread between frames (FramePhase::Poll, the
// first phase) through engine::SendMessage(object, method, text), in the order
// they became due. SendToGame is safe from any thread; everything else is main
// thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class JavaObject;

class JavaValue {
 public:
  JavaValue() = default;  // null
  JavaValue(bool v) : v_(v) {}
  JavaValue(int v) : v_(static_cast<int64_t>(v)) {}
  JavaValue(long v) : v_(static_cast<int64_t>(v)) {}
  JavaValue(long long v) : v_(static_cast<int64_t>(v)) {}
  JavaValue(float v) : v_(static_cast<double>(v)) {}
  JavaValue(double v) : v_(v) {}
  JavaValue(const char* v) : v_(std::string(v ? v : "")) {}
  JavaValue(std::string v) : v_(std::move(v)) {}
  JavaValue(std::shared_ptr<JavaObject> v) : v_(std::move(v)) {}

  bool isNull() const;
  // Typed reads; a value of another kind gives the default.
  bool AsBool(bool def = false) const;
  int AsInt(int def = 0) const;
  double AsDouble(double def = 0.0) const;
  std::string AsString(std::string def = {}) const;
  std::shared_ptr<JavaObject> AsObject() const;
  // For logs and the recorder: strings as they are, objects as "<class name>".
  std::string ToString() const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<JavaObject>> v_;
};

using JavaArgs = std::vector<JavaValue>;

// An instance of a registered class. Calls go through the current engine's bridge.
class JavaObject {
 public:
  explicit JavaObject(std::string className) : className_(std::move(className)) {}
  const std::string& className() const { return className_; }
  JavaValue CallArgs(std::string_view method, const JavaArgs& args);
  template <class... A> JavaValue Call(std::string_view method, A&&... args) {
    return CallArgs(method, JavaArgs{JavaValue(std::forward<A>(args))...});
  }

 private:
  std::string className_;
};

// A class by name. It need not exist: calls on a missing class log and return null.
class JavaClass {
 public:
  explicit JavaClass(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  bool exists() const;
  JavaValue CallStaticArgs(std::string_view method, const JavaArgs& args) const;
  template <class... A> JavaValue CallStatic(std::string_view method, A&&... args) const {
    return CallStaticArgs(method, JavaArgs{JavaValue(std::forward<A>(args))...});
  }
  JavaValue GetStatic(std::string_view field) const;

 private:
  std::string name_;
};

struct JavaClassDef {
  using StaticFn = std::function<JavaValue(const JavaArgs&)>;
  using MethodFn = std::function<JavaValue(JavaObject& self, const JavaArgs&)>;
  std::map<std::string, StaticFn, std::less<>> statics;
  std::map<std::string, JavaValue, std::less<>> staticFields;
  std::map<std::string, MethodFn, std::less<>> methods;
};

// One recorded call: class, method, arguments as text, and whether it was static.
struct JavaCall {
  std::string className;
  std::string method;
  std::vector<std::string> args;
  bool isStatic = false;
  bool operator==(const JavaCall&) const = default;
};

class JavaBridge {
 public:
  void RegisterClass(const std::string& name, JavaClassDef def);
  bool HasClass(std::string_view name) const { return classes_.find(name) != classes_.end(); }

  JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArgs& args);
  JavaValue GetStatic(std::string_view className, std::string_view field) const;
  JavaValue Call(JavaObject& self, std::string_view method, const JavaArgs& args);

  // Recorder of every call, in order.
  const std::vector<JavaCall>& calls() const { return calls_; }
  int CallCount(std::string_view className, std::string_view method) const;
  void ClearCalls() { calls_.clear(); }

  // A message back to the game, due `delaySeconds` of unscaled time from now
  // (delivered no earlier than the next frame). Any thread.
  void SendToGame(std::string object, std::string method, std::string text, double delaySeconds = 0.0);
  // FramePhase::Poll: delivers the messages due at `now` (unscaled seconds).
  void Deliver(double now);
  size_t PendingMessages() const;

 private:
  struct Message { std::string object, method, text; double due; uint64_t seq; };
  void Record(std::string_view className, std::string_view method, const JavaArgs& args, bool isStatic);
  std::map<std::string, JavaClassDef, std::less<>> classes_;
  std::vector<JavaCall> calls_;
  mutable std::mutex mutex_;  // guards the message queue
  std::vector<Message> messages_;
  uint64_t seq_ = 0;
  std::atomic<double> now_{0.0};
};

}  // namespace engine
