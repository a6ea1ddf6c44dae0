#include <gtest/gtest.h>

#include "module/input/input_test_support.h"
#include "module/native/android_manager.h"
#include "module/native/native_manager.h"

using namespace engine;
using Pavix::Module::Input::InputManager;
using Pavix::Module::Input::UserInput;
using Pavix::Module::Input::UserInputEvent;

namespace Pavix::Module::Test {

namespace {

void SetBannerPixels(const std::string& px) {
  dynamic_cast<Native::AndroidManager*>(Native::NativeManager::NativeBridge())->BannerHeight(px);
}

// A 6 x 4 box at (1, 1) with offset (0.5, 0), on an object scaled by 2 (the
// boundary's size is used unscaled): its edges are x -1.5..4.5, y -1..3.
BoxCollider2D* MakeBoundary() {
  GameObject* go = GameObject::Create("Boundary");
  go->transform()->SetPosition({1, 1, 0});
  go->transform()->SetLocalScale({2, 2, 1});
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({6, 4});
  box->SetOffset({0.5f, 0});
  return box;
}

}  // namespace

// A target pressed at its centre and dragged along `path`; where it stops. The
// visible half height is 3.6 units on each screen; the half width is 6.4 at 16:9
// and 7.8 at 2.4:1 (the horizontal limit stops at 13:6). Boxes are 2 x 1 unless
// the row says otherwise.
TEST(Input_Move, LocksAndClampsAlongADrag) {
  struct Row {
    const char* what;
    int w, h;
    std::string bannerPixels;  // empty: no banner
    bool boundary;
    TargetDef def;
    std::function<void(UserInput&)> setUp;
    std::vector<Vector3> path;
    Vector3 expect;
  };
  const auto far = [](float sx, float sy) { return std::vector<Vector3>{{20 * sx, 20 * sy}}; };
  const auto banner = [](UserInput& u) { u.addBannerHeight = true; };
  const Row rows[] = {
      {"16:9 up right", 1280, 720, "", false, {}, {}, far(1, 1), {5.4f, 3.1f}},
      {"16:9 down left", 1280, 720, "", false, {}, {}, far(-1, -1), {-5.4f, -3.1f}},
      {"2.4:1 right", 1728, 720, "", false, {}, {}, far(1, 0), {6.8f, 0}},
      {"2.4:1 left down", 1728, 720, "", false, {}, {}, far(-1, -1), {-6.8f, -3.1f}},
      {"16:9 banner 100 of 1000 px", 1778, 1000, "100", false, {}, banner, far(0, -1), {0, -2.38f}},
      {"2.4:1 banner 100 of 1000 px", 2400, 1000, "100", false, {}, banner, far(-1, -1), {-6.8f, -2.38f}},
      {"banner set but not asked for", 1778, 1000, "100", false, {}, {}, far(0, -1), {0, -3.1f}},
      {"boundary up right", 1280, 720, "", true, {}, {}, far(1, 1), {3.5f, 2.5f}},
      {"boundary down left, banner ignored", 1280, 720, "100", true, {}, banner, far(-1, -1), {-0.5f, -0.5f}},
      {"no clamp", 1280, 720, "", false, {}, [](UserInput& u) { u.boundraryScreen = false; }, far(1, 1), {20, 20}},
      {"no clamp inside a boundary", 1280, 720, "", true, {}, [](UserInput& u) { u.boundraryScreen = false; },
       far(-1, 1), {-20, 20}},
      {"custom paddings", 1280, 720, "", false, {},
       [](UserInput& u) { u.customPaddingRight = 0.3f; u.customPaddingTop = 0.2f; }, far(1, 1), {5.1f, 2.9f}},
      {"circle with offset at scale 2 x 1.5", 1280, 720, "", false,
       {.area = TargetDef::Area::Circle, .size = {0.5f, 0}, .offset = {0.2f, 0.1f}, .scale = {2, 1.5f, 1}}, {},
       far(1, 1), {5.0f, 2.4f}},
      {"circle, other corner", 1280, 720, "", false,
       {.area = TargetDef::Area::Circle, .size = {0.5f, 0}, .offset = {0.2f, 0.1f}, .scale = {2, 1.5f, 1}}, {},
       far(-1, -1), {-5.8f, -2.8f}},
      {"polygon with offset", 1280, 720, "", false,
       {.area = TargetDef::Area::Polygon, .size = {2, 1}, .offset = {0.5f, 0}}, {}, far(1, 1), {4.9f, 3.1f}},
      {"box at scale 0.5", 1280, 720, "", false, {.scale = {0.5f, 0.5f, 1}}, {}, far(1, -1), {5.9f, -3.35f}},
      {"right, then back left without allowLeft", 1280, 720, "", false, {},
       [](UserInput& u) { u.allowLeft = false; }, {{2, 0}, {-2, 1}}, {2, 1}},
      {"no x axis", 1280, 720, "", false, {}, [](UserInput& u) { u.allowXAxis = false; }, {{2, 20}}, {0, 3.1f}},
      {"no y axis", 1280, 720, "", false, {}, [](UserInput& u) { u.allowYAxis = false; }, {{20, 2}}, {5.4f, 0}},
      {"up refused, down allowed", 1280, 720, "", false, {}, [](UserInput& u) { u.allowUp = false; },
       {{1, 2}, {1, -2}}, {1, -2}},
      {"down refused, right refused", 1280, 720, "", false, {},
       [](UserInput& u) { u.allowDown = false; u.allowRight = false; }, {{2, -2}, {-1, 1}}, {-1, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Harness h(InputHarnessConfig(r.w, r.h));
    MakeFittedCamera();
    if (!r.bannerPixels.empty()) SetBannerPixels(r.bannerPixels);
    if (r.boundary) Inputs().SetMovableBoundary(MakeBoundary());
    UserInput* u = MakeTarget("A", r.def, r.setUp);
    h.Step(1);
    ScriptedInput& s = Script();
    s.PressWorld({0, 0});
    for (Vector3 p : r.path) s.MoveWorld(p, 0.1f);
    s.Release();
    PlayOut(h, s);
    EXPECT_NEAR(At(u).x, r.expect.x, 2e-3f);
    EXPECT_NEAR(At(u).y, r.expect.y, 2e-3f);
  }
}

// Paddings are read when a drag target wakes and again on RefreshColliderData:
// a bigger box after the refresh stops further from the edge.
TEST(Input_Move, RefreshColliderDataReadsTheNewTouchArea) {
  Harness h(InputHarnessConfig());
  MakeFittedCamera();
  UserInput* u = MakeTarget("A");
  u->Move({20, 0, 0});
  EXPECT_NEAR(At(u).x, 5.4f, 1e-4f);
  u->ModifyCollisionSize({4, 1});
  u->Move({20, 0, 0});
  EXPECT_NEAR(At(u).x, 5.4f, 1e-4f);  // the old paddings until a refresh
  u->RefreshColliderData();
  u->Move({20, 0, 3});
  EXPECT_NEAR(At(u).x, 4.4f, 1e-4f);
  EXPECT_FLOAT_EQ(At(u).z, 3.0f);
}

// The touch area chosen when the component is set up in the editor, and the two
// collider-changing operations, which refuse a touch area of the other kind.
TEST(Input_TouchArea, FindColliderTypeAndModify) {
  Harness h(InputHarnessConfig());
  struct Row { const char* what; bool circle, box, polygon; UserInput::EColliderType expect; };
  for (const Row& r : {Row{"all three", true, true, true, UserInput::EColliderType::Circle},
                       Row{"box and polygon", false, true, true, UserInput::EColliderType::Box},
                       Row{"polygon", false, false, true, UserInput::EColliderType::Polygon},
                       Row{"none: a circle is added", false, false, false, UserInput::EColliderType::Box}}) {
    SCOPED_TRACE(r.what);
    GameObject* go = GameObject::Create(r.what);
    if (r.polygon) go->AddComponent<PolygonCollider2D>();
    if (r.box) go->AddComponent<BoxCollider2D>();
    if (r.circle) go->AddComponent<CircleCollider2D>();
    auto* u = go->AddComponent<UserInput>();
    u->colliderType = UserInput::EColliderType::Box;
    u->FindColliderType();
    EXPECT_EQ(u->colliderType, r.expect);
    ASSERT_NE(u->TouchCollider(), nullptr);
    if (!r.circle && !r.box && !r.polygon) {
      EXPECT_NE(go->GetComponent<CircleCollider2D>(), nullptr);
    }
  }

  UserInput* box = MakeTarget("BoxTarget");
  box->ModifyCollsionRadius(3);
  EXPECT_TRUE(h.log().ContainsAt(LogLevel::Error, "CircleCollider2D를 찾을 수 없습니다 : BoxTarget"));
  box->ModifyCollisionSize({3, 2});
  EXPECT_EQ(box->GetComponent<BoxCollider2D>()->size(), Vector2(3, 2));

  UserInput* circle = MakeTarget("CircleTarget", {.area = TargetDef::Area::Circle, .size = {1, 0}});
  circle->ModifyCollisionSize({3, 2});
  EXPECT_TRUE(h.log().ContainsAt(LogLevel::Error, "BoxCollider2D를 찾을 수 없습니다 : CircleTarget"));
  circle->ModifyCollsionRadius(0.25f);
  EXPECT_FLOAT_EQ(circle->GetComponent<CircleCollider2D>()->radius(), 0.25f);

  // A touch area of another kind than colliderType says: a warning, custom paddings only.
  circle->colliderType = UserInput::EColliderType::Box;
  circle->RefreshColliderData();
  EXPECT_TRUE(h.log().Contains("INPUT: the touch area of \"CircleTarget\" is not a box collider"));
}

namespace {
// Receives scene-data listeners of touch events and notes who raised them.
class SenderProbe : public Component {
 public:
  std::vector<std::string> seen;
  void Seen(UserInput* sender) { seen.push_back(sender ? sender->name() : std::string("null")); }
  void Said(const std::string& text) { seen.push_back("text:" + text); }
  void Drop(UserInput* sender) { Destroy(sender->gameObject()); }
};
}  // namespace

// Listeners bound in scene data run first: without "arg" they get the sender, with
// one its text. RemoveAllListeners drops the listeners code added and keeps those of
// the scene data.
TEST(Input_Events, SceneDataListenersGetTheSenderAndSurviveRemoveAll) {
  HarnessConfig c = InputHarnessConfig();
  auto base = c.registerTypes;
  c.registerTypes = [base](Engine& e) {
    base(e);
    e.types().Add<SenderProbe>("SenderProbe").Method("Seen", &SenderProbe::Seen).Method("Said", &SenderProbe::Said).Method("Drop", &SenderProbe::Drop);
  };
  Harness h(c);
  MakeFittedCamera();
  auto* probe = GameObject::Create("Probe")->AddComponent<SenderProbe>();
  UserInput* u = MakeTarget("A", {.useDrag = false, .useClick = true});
  u->onPress.persistent.push_back({Ref<Object>(probe), "Seen", "", false});
  u->onPress.persistent.push_back({Ref<Object>(probe), "Said", "press", true});
  std::vector<std::string> order;
  u->onPress.AddListener([&](UserInput* t) { order.push_back("code " + t->name()); });
  h.Step(1);
  h.Tap(ToScreen({0, 0}));
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"A", "text:press"}));
  EXPECT_EQ(order, (std::vector<std::string>{"code A"}));

  u->RemoveAllListeners();
  h.Tap(ToScreen({0, 0}));
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"A", "text:press", "A", "text:press"}));
  EXPECT_EQ(order.size(), 1u);

  // A scene-data listener that destroys the sender leaves null to those after it.
  UserInput* b = MakeTarget("B", {.useDrag = false, .useClick = true});
  b->onPress.persistent.push_back({Ref<Object>(probe), "Drop", "", false});
  b->onPress.persistent.push_back({Ref<Object>(probe), "Seen", "", false});
  b->onPress.AddListener([&](UserInput* t) { order.push_back(t ? "alive" : "null"); });
  probe->seen.clear();
  order.clear();
  b->onPress.Invoke(b);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"null"}));
  EXPECT_EQ(order, (std::vector<std::string>{"null"}));
}

}  // namespace Pavix::Module::Test
