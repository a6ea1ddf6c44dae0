// Scene-data listeners of the widget events run, with the event's own argument
// for a method that takes it and with the listener's "arg" text otherwise.
#include <sstream>

#include "engine/core/scene_builder.h"
#include "engine/core/world.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using testing_support::UiFixture;

// Notes each call it receives as "<kind>:<value>".
class Recorder : public Component {
 public:
  std::vector<std::string> calls;
  void OnBool(bool v) { calls.push_back(std::string("bool:") + (v ? "true" : "false")); }
  void OnFloat(float v) { Note("float", v); }
  void OnInt(int v) { Note("int", v); }
  void OnVector(Vector2 v) { Note("vector", v.x, v.y); }
  void OnText(const std::string& v) { calls.push_back("text:" + v); }
  void Ping() { calls.push_back("ping"); }

 private:
  template <class... V>
  void Note(const char* kind, V... values) {
    std::ostringstream s;
    s << kind << ':';
    const char* sep = "";
    ((s << sep << values, sep = ","), ...);
    calls.push_back(s.str());
  }
};

class Ui_WidgetEvents : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine_->types()
        .Add<Recorder>("Recorder")
        .Method("OnBool", &Recorder::OnBool)
        .Method("OnFloat", &Recorder::OnFloat)
        .Method("OnInt", &Recorder::OnInt)
        .Method("OnVector", &Recorder::OnVector)
        .Method("OnText", &Recorder::OnText)
        .Method("Ping", &Recorder::Ping);
  }
  // Builds a recorder and one widget whose event `field` holds three listeners:
  // `method` without "arg", OnText with "arg", and Ping.
  GameObject* Build(const std::string& type, const std::string& field, const std::string& method, const Json& extra) {
    auto listener = [](const std::string& m) { return Json{{"target", "Recorder"}, {"type", "Recorder"}, {"method", m}}; };
    Json fields = extra.is_object() ? extra : Json::object();
    Json withArg = listener("OnText");
    withArg["arg"] = "fixed";
    fields[field] = Json::array({listener(method), withArg, listener("Ping")});
    Json doc = {{"objects", Json::array({
                    {{"name", "Recorder"}, {"components", Json::array({{{"type", "Recorder"}}})}},
                    {{"name", "Widget"}, {"components", Json::array({{{"type", "RectTransform"}}, {{"type", type}, {"fields", fields}}})}},
                })}};
    World& w = engine_->world();
    w.BeginBuild();
    auto roots = SceneBuilder(*engine_).BuildScene(doc, engine_->scenes().activeSceneId(), "scene WidgetEvents");
    w.EndBuild(roots);
    recorder = GameObject::Find("Recorder")->GetComponent<Recorder>();
    return GameObject::Find("Widget");
  }
  Recorder* recorder = nullptr;
};

TEST_F(Ui_WidgetEvents, SceneListenersRunWithTheEventsArgumentOrTheirText) {
  struct Row {
    const char* type;
    const char* field;
    const char* method;
    Json extra;
    std::function<void(GameObject*)> fire;
    const char* typed;  // what the listener without "arg" records
  };
  const Row rows[] = {
      {"Toggle", "onValueChanged", "OnBool", nullptr, [](GameObject* w) { w->GetComponent<Toggle>()->SetIsOn(true); }, "bool:true"},
      {"Slider", "onValueChanged", "OnFloat", nullptr, [](GameObject* w) { w->GetComponent<Slider>()->SetValue(0.5f); }, "float:0.5"},
      // Moving the content needs a laid-out viewport; the event is the one scene data filled.
      {"ScrollRect", "onValueChanged", "OnVector", nullptr,
       [](GameObject* w) { w->GetComponent<ScrollRect>()->onValueChanged.Invoke({0.25f, 0.75f}); }, "vector:0.25,0.75"},
      {"InputField", "onValueChanged", "OnText", nullptr, [](GameObject* w) { w->GetComponent<InputField>()->SetText("abc"); }, "text:abc"},
      {"InputField", "onEndEdit", "OnText", nullptr,
       [](GameObject* w) {
         auto* f = w->GetComponent<InputField>();
         f->ActivateInputField();
         f->SetTextWithoutNotify("done");
         f->DeactivateInputField();
       },
       "text:done"},
      {"Dropdown", "onValueChanged", "OnInt", Json{{"options", {"a", "b", "c"}}},
       [](GameObject* w) { w->GetComponent<Dropdown>()->SetValue(2); }, "int:2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.type) + "." + row.field);
    LogCapture log;
    GameObject* widget = Build(row.type, row.field, row.method, row.extra);
    for (const LogRecord& r : log.Records()) EXPECT_EQ(r.level, LogLevel::Info) << r.text;
    // A copy keeps the listeners, aimed at the same recorder outside it.
    GameObject* copy = Instantiate(widget);
    recorder->calls.clear();
    row.fire(widget);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{row.typed, "text:fixed", "ping"}));
    recorder->calls.clear();
    row.fire(copy);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{row.typed, "text:fixed", "ping"}));
    DestroyImmediate(copy);
    DestroyImmediate(widget);
    DestroyImmediate(recorder->gameObject());
  }
}

// A listener whose method does not take what the event passes fails the load check.
TEST_F(Ui_WidgetEvents, AMethodOfOtherParametersIsReportedWhereItIsBound) {
  LogCapture log;
  Build("Toggle", "onValueChanged", "OnFloat", nullptr);
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error,
                             "CORE: listener \"OnFloat\" on \"Recorder\": Recorder.OnFloat takes parameters that this "
                             "event does not pass; give it an \"arg\" (scene WidgetEvents, object Widget, field onValueChanged)"));
}

}  // namespace
}  // namespace engine::ui
