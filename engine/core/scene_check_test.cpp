// The scene data check: each fault in a fixture is one line naming its place, and
// wrong member types are logged and skipped without stopping the build.
#include <gtest/gtest.h>

#include "engine/core/scene_builder.h"
#include "engine/core/scene_check.h"
#include "engine/core/test_probe.h"
#include "engine/data/record_traits.h"

using namespace engine;
using namespace engine::testing;

namespace {

// GoogleTest makes a new fixture object for each test, so every test here gets its own engine.
// That matters for the template check, since a template already loaded is not rebuilt and would
// log nothing a second time.
class Core_SceneCheck : public ::testing::Test {
 protected:
  // The scene documents name their components by the string "Probe", so the type has to be
  // registered before the first build.
  void SetUp() override { RegisterProbe(engine); }
  // Builds a scene document into the active scene and wakes it.
  std::vector<GameObject*> Build(const Json& doc, const std::string& where) {
    // Building and waking are two steps: the objects are made between BeginBuild and EndBuild, and
    // EndBuild receives the finished roots. The hierarchy is therefore complete before it is
    // handed over.
    engine.world().BeginBuild();
    auto roots = SceneBuilder(engine).BuildScene(doc, engine.scenes().activeSceneId(), where);
    engine.world().EndBuild(roots);
    return roots;
  }
  Engine engine{TestConfig()};
};

// Each fixture scene holds one deliberate fault, and the expected text is the whole log line with
// its scene, object and field.
TEST_F(Core_SceneCheck, EachFaultIsOneLineNamingItsPlace) {
  struct Row { const char* scene; const char* line; };
  const Row rows[] = {
      {"CheckMisspeltMethod",
       "CORE: listener \"Pnig\" on \"Root/Child\": Probe has no method \"Pnig\" (scene CheckMisspeltMethod, object Root, field onPing)"},
      {"CheckUnknownField", "CORE: Probe has no field \"lable\" (scene CheckUnknownField, object Root/Child)"},
      {"CheckMissingTarget",
       "CORE: listener target \"Root/Chidl\" not found in scene CheckMissingTarget, object Root, field onPing"},
  };
  for (const Row& row : rows) {
    // Comparing whole vectors also fails on an extra line, so one fault must not set off follow-up
    // messages.
    EXPECT_EQ(CheckScene(engine, row.scene), std::vector<std::string>{row.line}) << row.scene;
    // The faulty fixtures name their top object Root, so an object left over from the check would
    // be found here.
    EXPECT_EQ(GameObject::Find("Root"), nullptr) << "the check leaves nothing behind";
  }
  // Sound data must give an empty list, which shows that the check does not report false faults.
  EXPECT_EQ(CheckScene(engine, "CoreTestScene"), std::vector<std::string>{});
  EXPECT_EQ(CheckTemplate(engine, "Prefabs/Card"), std::vector<std::string>{});
  EXPECT_EQ(CheckTemplate(engine, "Prefabs/NoSuchCard"), std::vector<std::string>{"CORE: template not found: \"Prefabs/NoSuchCard\""});
}

// A listener whose method exists but cannot be called in its form.
TEST_F(Core_SceneCheck, AListenerWithoutTheArgumentItsMethodNeedsIsReported) {
  // The listener entry has no "arg", Probe::Ping takes a string, and onPing is an Event<> that
  // passes nothing. The parameter thus has no source, although the method itself exists.
  Json doc = Json::parse(R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "fields": {
      "onPing": [{"target": "Root", "type": "Probe", "method": "Ping"}]}}]}]})");
  LogCapture log;
  Build(doc, "scene Inline");
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "CORE: listener \"Ping\" on \"Root\": Probe.Ping takes parameters that this event does not pass; give it an \"arg\" (scene Inline, object Root, field onPing)"));
}

// Members of the wrong JSON type: one line each, the member skipped, the rest built.
TEST_F(Core_SceneCheck, WrongMemberTypesAreLoggedAndSkipped) {
  // `entry` is the JSON text of one object entry, and `line` is only a part of the expected
  // message, because it is looked up with Contains.
  struct Row { const char* entry; const char* line; };
  const Row rows[] = {
      {R"({"name": 5})", "\"name\" of scene Bad needs a string, not 5; skipped"},
      {R"({"name": "A", "tag": 3})", "\"tag\" of scene Bad, object A needs a string, not 3; skipped"},
      {R"({"name": "A", "layer": "UI"})", "\"layer\" of scene Bad, object A needs a whole number, not \"UI\"; skipped"},
      {R"({"name": "A", "template": 7})", "\"template\" of scene Bad needs a string, not 7; skipped"},
      {R"({"name": "A", "active": "no"})", "\"active\" of scene Bad, object A needs true or false, not \"no\"; skipped"},
      {R"({"name": "A", "children": {"name": "B"}})", "\"children\" of scene Bad, object A needs a list, not an object of 1 members; skipped"},
      {R"({"name": "A", "components": [3]})", "a component entry of scene Bad, object A is 3, not an object; skipped"},
      {R"({"name": "A", "components": [{"type": 1}]})", "\"type\" of scene Bad, object A needs a string, not 1; skipped"},
      {R"({"name": "A", "components": [{"type": "Probe", "enabled": "yes"}]})", "\"enabled\" of scene Bad, object A needs true or false"},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": [1]}]})", "the fields of Probe need an object, not an array of 1 elements"},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"value": "many"}}]})", "scene Bad, object A, field value needs a number, not \"many\""},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"label": 4}}]})", "field label needs a string, not 4"},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"other": 4}}]})", "field other needs a scene path, not 4"},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"onPing": [7]}}]})", "listener 0 of scene Bad, object A, field onPing is not an object but 7; skipped"},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"onPing": [{"method": 7}]}}]})", "\"method\" of scene Bad, object A, field onPing needs a string, not 7"},
      {R"(12)", "an object entry of scene Bad is 12, not an object; skipped"},
  };
  for (const Row& row : rows) {
    // The faulty entry comes first and a sound object named After second, so finding After proves
    // that the build went on past the fault.
    Json doc = {{"objects", Json::array({Json::parse(row.entry), {{"name", "After"}}})}};
    LogCapture log;
    std::vector<GameObject*> roots;
    // `roots` is declared outside the macro so that the objects can still be destroyed at the end
    // of the row.
    EXPECT_NO_THROW(roots = Build(doc, "scene Bad")) << row.entry;
    EXPECT_TRUE(log.Contains(row.line)) << row.entry << "\n  got: " << (log.Records().empty() ? "" : log.Records().front().text);
    EXPECT_NE(GameObject::Find("After"), nullptr) << row.entry;
    // Every row builds an object named After. Without this removal the lookup in the next row
    // could find the one from this row and pass wrongly.
    for (GameObject* r : roots) DestroyImmediate(r);
  }
}

// Deep hierarchies build in time and memory linear in their depth: the place text
// is one buffer, not a copied path per level.
TEST_F(Core_SceneCheck, DeepHierarchiesBuildWithoutCopyingTheirPath) {
  // The misspelt field "lable" sits in the deepest object, so its one log line has to print the
  // full path from the root.
  Json leaf = {{"name", "Leaf"}, {"components", Json::array({{{"type", "Probe"}, {"fields", {{"lable", 1}}}}})}};
  Json node = leaf;
  // Wraps the tree from the inside out: each turn makes the current node the only child of a new
  // "N", ending with 400 of them above Leaf. Moving the node avoids copying the growing tree on
  // every turn.
  for (int i = 0; i < 400; ++i) node = Json{{"name", "N"}, {"children", Json::array({std::move(node)})}};
  Json doc = {{"objects", Json::array({std::move(node)})}};
  LogCapture log;
  Build(doc, "scene Deep");
  ASSERT_EQ(log.Records().size(), 1u);
  const std::string line = log.Records().front().text;
  // The lambda starts with one "N" and appends "/N" 399 times, which gives the 400 names above
  // Leaf. The failure message is cut to 120 characters because the line is very long.
  EXPECT_TRUE(line.ends_with("(scene Deep, object " + [] { std::string p = "N"; for (int i = 1; i < 400; ++i) p += "/N"; return p; }() + "/Leaf)")) << line.substr(0, 120);
}

// Nested records as scene fields, and enums named either way.
enum class Shape { Round, Square };
// Gets its names from the explicit name and value pairs further down, while Shape lists only its
// members. The test covers both forms.
enum class Side { Left, Right };
QV_ENUM(Shape, Round, Square)
struct Pad {
  // The initial values matter: a member that is absent from the data or refused keeps them, as the
  // two entries of `extra` show.
  float left = 0;
  Shape shape = Shape::Round;
  Side side = Side::Left;
  Ref<GameObject> anchor;
};
// Only members listed here can be read from data; "size" is not among them and is therefore
// logged.
QV_RECORD(Pad, left, shape, side, anchor)
struct Sticker {
  std::string name;
  Pad pad;
  std::vector<Pad> extra;
};
QV_RECORD(Sticker, name, pad, extra)

class Decal : public Component {
 public:
  Sticker sticker;
};

}  // namespace

// Pairs each text with its value, so the names in the data are given separately from the
// identifiers. It stands outside the unnamed namespace, whose Side is still visible here.
QV_ENUM_NAMES(Side, {"Left", Side::Left}, {"Right", Side::Right});

namespace {

TEST_F(Core_SceneCheck, RecordFieldsReadNestedMembersAndCopyWithTheirReferences) {
  // Registered before the build, since the document refers to both the type and its field by these
  // strings.
  engine.types().Add<Decal>("Decal").Field("sticker", &Decal::sticker);
  Json doc = Json::parse(R"({"objects": [{"name": "Root", "components": [{"type": "Decal", "fields": {"sticker": {
      "name": "star", "pad": {"left": 2.5, "shape": "Square", "side": "Right", "anchor": "Root/Child"},
      "extra": [{"left": 1}, {"shape": "Hexagon", "size": 3}]}}}],
      "children": [{"name": "Child"}]}]})");
  LogCapture log;
  Build(doc, "scene Records");
  const Sticker& s = GameObject::Find("Root")->GetComponent<Decal>()->sticker;
  EXPECT_EQ(s.name, "star");
  EXPECT_FLOAT_EQ(s.pad.left, 2.5f);
  EXPECT_EQ(s.pad.shape, Shape::Square);
  EXPECT_EQ(s.pad.side, Side::Right);
  // The anchor names a child that comes later in the document than the component holding it, so
  // the path can resolve only once that child exists.
  EXPECT_EQ(s.pad.anchor.Get(), GameObject::Find("Root/Child"));
  ASSERT_EQ(s.extra.size(), 2u);
  EXPECT_FLOAT_EQ(s.extra[0].left, 1);
  // "Hexagon" is no member of Shape, so the entry keeps the default Round and stays in the list.
  EXPECT_EQ(s.extra[1].shape, Shape::Round);
  // The field path runs through the record and the list down to the member, without the index of
  // the list element.
  EXPECT_TRUE(log.Contains("CORE: unknown enum member \"Hexagon\" in scene Records, object Root, field sticker.extra.shape"));
  EXPECT_TRUE(log.Contains("CORE: Pad has no member \"size\" (scene Records, object Root, field sticker.extra)"));

  GameObject* copy = Instantiate(GameObject::Find("Root"));
  const Sticker& c = copy->GetComponent<Decal>()->sticker;
  EXPECT_EQ(c.pad.side, Side::Right);
  // The expected child is looked up below the copy, because a reference inside a nested record
  // must move to the cloned child and not stay on the original.
  EXPECT_EQ(c.pad.anchor.Get(), copy->transform()->Find("Child")->gameObject());

  // Both enum forms answer to the one trait.
  EXPECT_EQ(data::EnumToName(Side::Right), "Right");
  EXPECT_EQ(data::EnumFromName<Shape>("Square"), Shape::Square);
}

}  // namespace
