/*
 * Runs whole engine frames over small scenes of boxes and compares the messages heard with the
 * expected lines, order included. Box gives each object a Recorder, which writes what it hears to
 * the shared log, and Frame returns the lines of a single frame. Objects are created in the order
 * in which their lines are expected, since the lower sequence number is served first. The last two
 * tests add a Rigidbody2D and check where a falling box comes to rest.
 */
#include "engine/physics/contact_tracker.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/core.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/install.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// Recorders reach the log through this pointer and do not check it, so it must be set before the
// first frame that gives a message.
std::vector<std::string>* g_log = nullptr;

// Writes every contact message it hears as "<self> <hook> <other>".
class Recorder : public Component, public CollisionHandler2D {
 public:
  void OnTriggerEnter2D(Collider2D* o) override { Note("enter", o->name()); }
  void OnTriggerStay2D(Collider2D* o) override { Note("stay", o->name()); }
  void OnTriggerExit2D(Collider2D* o) override { Note("exit", o->name()); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Note("hit", c.gameObject->name());
    // Here otherRigidbody is the recorder's own body. It is used unchecked, so set freezeOnHit
    // only on an object that has a Rigidbody2D.
    if (freezeOnHit) c.otherRigidbody->SetIsKinematic(true), c.otherRigidbody->velocity = {};
  }
  void OnCollisionStay2D(const Collision2D& c) override { Note("rest", c.gameObject->name()); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("leave", c.gameObject->name()); }
  bool freezeOnHit = false;

 private:
  void Note(const char* what, const std::string& other) { g_log->push_back(name() + " " + what + " " + other); }
};

class Thrower : public Component {
 public:
  void OnTriggerEnter2D(Collider2D*) override { throw std::runtime_error("boom"); }
};

class Physics_Contacts : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPhysics(engine_);
    g_log = &log_;
  }
  void TearDown() override { g_log = nullptr; }

  GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({pos.x, pos.y, 0});
    auto* c = go->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    go->AddComponent<Recorder>();
    return go;
  }
  // Runs one frame and returns what was heard in it.
  std::vector<std::string> Frame() {
    // Cleared first, so after the call log_ holds this frame's lines alone; the kinematic test
    // reads it that way at its end.
    log_.clear();
    engine_.RunFrame(1.0f / 60.0f);
    return log_;
  }
  Engine engine_;
  std::vector<std::string> log_;
};

using Lines = std::vector<std::string>;

// Both boxes are 1 wide, so they touch while their centres are at most 1 apart. At x = 1.0 the
// edges still meet at 0.5 and give a stay; at 1.01 the gap of 0.01 is enough for an exit.
TEST_F(Physics_Contacts, DraggingATriggerAcrossATargetGivesEnterStayExit) {
  Box("Target", {0, 0}, {1, 1}, false);
  GameObject* probe = Box("Probe", {-3, 0}, {1, 1}, true);
  // Probe x per frame and what both sides hear in that frame.
  const struct { float x; Lines heard; } steps[] = {
      {-2.0f, {}},
      {-1.0f, {"Target enter Probe", "Probe enter Target"}},  // edges touch at x = -0.5
      {0.0f, {"Target stay Probe", "Probe stay Target"}},
      {1.0f, {"Target stay Probe", "Probe stay Target"}},
      {1.01f, {"Target exit Probe", "Probe exit Target"}},
      {2.0f, {}},
  };
  for (const auto& s : steps) {
    probe->transform()->SetPosition({s.x, 0, 0});
    EXPECT_EQ(Frame(), s.heard) << "probe at " << s.x;
  }
}

TEST_F(Physics_Contacts, ExitsComeBeforeEntersWithinAFrame) {
  Box("Left", {-1, 0}, {1, 1}, false);
  Box("Right", {1, 0}, {1, 1}, false);
  GameObject* probe = Box("Probe", {-1, 0}, {0.5f, 0.5f}, true);
  Frame();
  // The probe jumps from inside Left to inside Right between two frames, so a single step holds
  // both an exit and an enter.
  probe->transform()->SetPosition({1, 0, 0});
  EXPECT_EQ(Frame(), (Lines{"Left exit Probe", "Probe exit Left", "Right enter Probe", "Probe enter Right"}));
}

TEST_F(Physics_Contacts, DestroyedOrDisabledPartnerGivesAnExit) {
  GameObject* target = Box("Target", {0, 0}, {1, 1}, true);
  GameObject* other = Box("Other", {0, 0}, {1, 1}, true);
  Box("Probe", {0, 0}, {0.5f, 0.5f}, false);
  // This frame makes three contacts, all of the trigger kind because each pair includes Target or
  // Other. Their exits are then expected in the order Target-Other, Target-Probe, Other-Probe.
  Frame();
  Destroy(target);
  other->GetComponent<BoxCollider2D>()->SetEnabled(false);
  // Target is gone: only its partners hear of it; Other's collider is off but its
  // object still listens.
  EXPECT_EQ(Frame(), (Lines{"Other exit Target", "Probe exit Target", "Other exit Probe", "Probe exit Other"}));
  // An exit is given once: the pairs are no longer remembered a frame later.
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(Physics_Contacts, AThrowingHandlerIsLoggedAndOthersStillHear) {
  LogCapture capture;
  GameObject* a = Box("A", {0, 0}, {1, 1}, true);
  a->AddComponent<Thrower>();
  Box("B", {0, 0}, {1, 1}, false);
  // Thrower sits on A behind the Recorder, and A is served before B, so B's line shows that the
  // exception did not stop the other side.
  EXPECT_EQ(Frame(), (Lines{"A enter B", "B enter A"}));
  EXPECT_TRUE(capture.Contains("PHYSICS: exception in OnTriggerEnter2D of \"A\": boom"));
}

TEST_F(Physics_Contacts, FallingBodyHitsTheFloorOnceAndRests) {
  Box("Floor", {0, -2}, {10, 1}, false);
  GameObject* item = Box("Item", {0, 0}, {1, 1}, false);
  auto* body = item->AddComponent<Rigidbody2D>();
  int hits = 0, rests = 0;
  for (int i = 0; i < 90; ++i)
    for (const std::string& line : Frame()) {
      // Only the item's side is counted, as the floor's Recorder writes lines of its own for the
      // same contact.
      hits += line == "Item hit Floor";
      rests += line == "Item rest Floor";
    }
  EXPECT_EQ(hits, 1);
  EXPECT_GT(rests, 10);
  // The floor's top is -2 + 0.5 = -1.5, and half the item's height above it gives -1.0.
  EXPECT_NEAR(item->transform()->position().y, -1.0f, 1e-3f);  // sits on the floor's top at y = -1.5
  EXPECT_NEAR(body->velocity.y, 0.0f, 0.2f);
}

TEST_F(Physics_Contacts, BodyMadeKinematicOnContactStopsFalling) {
  Box("Floor", {0, -2}, {10, 1}, false);
  GameObject* item = Box("Item", {0, 0}, {1, 1}, false);
  item->AddComponent<Rigidbody2D>();
  item->GetComponent<Recorder>()->freezeOnHit = true;
  float landed = 0;
  for (int i = 0; i < 60; ++i) {
    Frame();
    // Zero stands for "not landed yet", so the height is taken once, in the first frame that
    // leaves the body kinematic. Any later fall would make the final height differ from it.
    if (item->GetComponent<Rigidbody2D>()->isKinematic() && landed == 0) landed = item->transform()->position().y;
  }
  ASSERT_NE(landed, 0.0f);
  EXPECT_EQ(item->transform()->position().y, landed);
  // A kinematic body against a static floor is no collision: the pair has left.
  EXPECT_EQ(log_, Lines{});
}

}  // namespace
}  // namespace engine
