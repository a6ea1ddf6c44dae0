// The photo tool on the stepped clock: the pop, the drift and what stops it, the
// follow, the releases, the print and the error popup.
#include "game/frame/photo/take_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/device/analytics.h"
#include "engine/physics/box_collider_2d.h"
#include "game/frame/photo/game_data.h"
#include "game/frame/photo/photo_test_support.h"
#include "game/frame/widget_test_support.h"
#include "module/localize/localize_resource_manager.h"
#include "module/popup/popup_manager.h"
#include "module/popup/simple_one_button.h"
#include "module/services/firebase_manager.h"

using namespace engine;
using Pavix::Module::Input::UserInput;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

SpriteRenderer* AddSprite(GameObject* go) {
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(MakeSprite(go->name(), 100, 100));
  return r;
}

struct ToolFixture {
  Harness h{FrameHarnessConfig()};
  GameObject* root = nullptr;
  TakePicture* tool = nullptr;
  GameObject* frame = nullptr;
  GameObject* card = nullptr;
  GameObject* album = nullptr;
  UserInput* handle = nullptr;
  UserInput* shutter = nullptr;
  std::vector<std::string> calls;
  float t0 = 0;

  ToolFixture() {
    Store::GameData::SaveNewImage = false;
    MakeMainCamera();
    album = GameObject::Create("Album");
    album->transform()->SetPosition({5, 3, 0});
    GameObject* flash = GameObject::Create("Flash");
    flash->SetActive(false);
    GameObject* arrive = GameObject::Create("Arrive");
    arrive->SetActive(false);

    root = GameObject::Create("TakePicture");
    root->SetActive(false);
    GameObject* camera = Child(root, "Camera");
    frame = Child(camera, "CameraFrame");
    frame->AddComponent<BoxCollider2D>()->SetSize({4.68f, 3});
    Store::CaptureCamera* capture = MakeCaptureCamera(frame);
    handle = MakeTouch("CameraMoveInput", root);
    handle->useDrag = true;
    shutter = MakeTouch("Button", root, {0, -2.5f, 0});
    card = Child(root, "PhotoFrame");
    SpriteRenderer* photo = AddSprite(Child(card, "Photo"));
    SpriteRenderer* white = AddSprite(Child(root, "White"));

    tool = root->AddComponent<TakePicture>();
    tool->cameraFrame = Ref<GameObject>(frame);
    tool->phothoFrame = Ref<GameObject>(card);
    tool->captureCamera = Ref<Store::CaptureCamera>(capture);
    tool->button = Ref<UserInput>(shutter);
    tool->moveInput = Ref<UserInput>(handle);
    tool->photo = Ref<SpriteRenderer>(photo);
    tool->photoMoveTarget = Ref<GameObject>(album);
    tool->particleList = {Ref<GameObject>(flash), Ref<GameObject>(arrive)};
    tool->white = Ref<SpriteRenderer>(white);
    tool->takeCallback = [this] { calls.push_back("take"); };
    tool->endCallback = [this] { calls.push_back("end"); };
    tool->moveEndCallback = [this] { calls.push_back("moveEnd"); };
    h.Step();
  }
  void Enable() {
    root->SetActive(true);
    t0 = Time::time();
  }
  void At(float seconds) { RunTo(h, t0 + seconds); }
  Vector3 FramePos() const { return frame->transform()->position(); }
  float CardScale() const { return card->transform()->localScale().x; }
  float WhiteAlpha() const { return tool->white->color().a; }
  void Press(UserInput* input) { input->onPress.Invoke(input); }
  void Release(UserInput* input) { input->onRelease.Invoke(input); }
  int Copies(const std::string& name) {
    int n = 0;
    for (Transform* t : FindObjectsOfType<Transform>()) n += t->gameObject()->name() == name + "(Clone)";
    return n;
  }
};

void ExpectNear(Vector3 got, Vector3 want, float tol, const char* what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
}

// Enabling pops the frame in from scale 2 with both inputs off; then the inputs
// come on and the frame drifts through its four points in 8 s, round and round.
TEST(Frame_TakePicture, PopsInThenDriftsUntilAnyPress) {
  ToolFixture f;
  f.root->transform()->SetPosition({0, 0, 0});
  f.Enable();
  EXPECT_FALSE(f.shutter->gameObject()->activeSelf());
  EXPECT_FALSE(f.handle->enabled());
  EXPECT_EQ(f.frame->transform()->localScale().x, 2.0f);
  f.At(0.15f);
  const float mid = f.frame->transform()->localScale().x;
  EXPECT_LT(mid, 2.0f);
  EXPECT_GT(mid, 0.9f);
  EXPECT_FALSE(f.handle->enabled()) << "no input while popping";
  f.At(0.32f);
  EXPECT_FLOAT_EQ(f.frame->transform()->localScale().x, 1.0f);
  EXPECT_TRUE(f.handle->enabled());
  EXPECT_TRUE(f.shutter->enabled());
  EXPECT_TRUE(f.shutter->gameObject()->activeSelf());
  const Vector3 p{0, 0.53f, 0};
  struct Probe { float at; Vector3 want; };
  for (const Probe& q : {Probe{0.3f + 2, p + Vector3{0.2f, -0.2f, 0}}, Probe{0.3f + 4, p + Vector3{0, -0.4f, 0}},
                         Probe{0.3f + 6, p + Vector3{-0.2f, -0.2f, 0}}, Probe{0.3f + 9, p + Vector3{0.1f, -0.1f, 0}}}) {
    f.At(q.at);
    ExpectNear(f.FramePos(), q.want, 0.02f, "drift");
    // The handle is put on the frame in Update, before the drift moves it that frame.
    ExpectNear(f.handle->transform()->position(), f.FramePos(), 0.003f, "the handle stays on the frame");
  }
  // A press on the shutter stops the drift as well, and nothing restarts it.
  f.Press(f.shutter);
  const Vector3 stopped = f.FramePos();
  f.At(12.0f);
  ExpectNear(f.FramePos(), stopped, 1e-5f, "stopped");
  EXPECT_NEAR(f.shutter->transform()->localScale().x, 0.8f, 1e-4f);
}

// Dragging the handle: the frame closes a share of the distance each frame
// (frame time x 5); releasing the handle only runs moveEndCallback.
TEST(Frame_TakePicture, FollowsTheHandleAndAHandleReleaseTakesNoPhoto) {
  ToolFixture f;
  f.Enable();
  f.At(1.0f);
  f.Press(f.handle);
  EXPECT_TRUE(f.tool->isMoveable());
  const Vector3 start = f.FramePos();
  const Vector3 to{3, -1, 0};
  f.handle->transform()->SetPosition(to);
  f.h.Step();
  const float k = Time::deltaTime() * 5;
  ExpectNear(f.FramePos(), start + (to - start) * k, 1e-4f, "one frame of following");
  f.h.Advance(2.0f);
  ExpectNear(f.FramePos(), to, 1e-3f, "caught up");
  f.Release(f.handle);
  EXPECT_FALSE(f.tool->isMoveable());
  EXPECT_EQ(f.calls, std::vector<std::string>{"moveEnd"});
  f.h.Advance(1.0f);
  ExpectNear(f.FramePos(), to, 1e-3f, "no drift after a drag");
  EXPECT_EQ(f.calls, std::vector<std::string>{"moveEnd"});
  EXPECT_TRUE(FolderNames().empty()) << "no photo";
  EXPECT_TRUE(f.root->activeSelf());
}

// The shutter: the inputs go off while the save runs; once it is written the
// print plays on its timeline and the tool hides itself before endCallback.
TEST(Frame_TakePicture, TheShutterPrintsThePhotoAndFliesItToTheTarget) {
  ToolFixture f;
  FirebaseManager::Instance()->Init();
  f.h.engine().Get<Analytics>().WaitForStart();
  f.Enable();
  f.At(1.0f);
  f.Press(f.shutter);
  f.Release(f.shutter);
  EXPECT_EQ(f.calls, std::vector<std::string>{"moveEnd"});
  EXPECT_FALSE(f.handle->enabled());
  EXPECT_FALSE(f.shutter->enabled());
  EXPECT_TRUE(f.tool->IsSaving());
  ASSERT_FALSE(f.h.engine().Get<Analytics>().events().empty());
  EXPECT_EQ(f.h.engine().Get<Analytics>().events().back().name, "contents_click_Camera_shutter");
  f.Release(f.shutter);  // a second release while saving takes no second photo
  f.h.Step();
  EXPECT_EQ(f.calls.size(), 2u) << "the answer comes in the next frame";
  f.h.Step();
  ASSERT_EQ(f.calls, (std::vector<std::string>{"moveEnd", "moveEnd", "take"}));
  EXPECT_EQ(FolderNames().size(), 1u);
  ASSERT_TRUE(f.tool->photo->sprite());
  EXPECT_EQ(f.tool->photo->sprite()->name(), Store::GameData::GetLastImageName());
  EXPECT_FALSE(f.frame->activeSelf());
  EXPECT_TRUE(f.card->activeSelf());
  EXPECT_TRUE(f.tool->white->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(f.shutter->transform()->localScale().x, 1.0f);
  EXPECT_EQ(f.CardScale(), 0.0f);

  // The sequence's first update is the next Tweens phase.
  const float s0 = Time::time();
  auto at = [&](float seconds) { RunTo(f.h, s0 + seconds); };
  at(0.25f);
  EXPECT_NEAR(f.WhiteAlpha(), 0.5f, 0.05f);
  EXPECT_EQ(f.Copies("Flash"), 0);
  at(0.55f);
  EXPECT_EQ(f.Copies("Flash"), 1);
  EXPECT_GT(f.CardScale(), 0.0f);
  at(1.05f);
  EXPECT_NEAR(f.CardScale(), 1.0f, 1e-3f);
  at(2.2f);
  EXPECT_NEAR(f.CardScale(), 1.0f, 1e-3f) << "the pause";
  ExpectNear(f.card->transform()->localPosition(), {0, 0.27f, 0}, 1e-4f, "still in place");
  at(2.5f);
  EXPECT_LT(f.CardScale(), 0.9f);
  EXPECT_GT(f.card->transform()->position().y, 0.27f) << "on the way";
  at(2.75f);
  EXPECT_FALSE(f.card->activeSelf());
  EXPECT_EQ(f.Copies("Arrive"), 1);
  EXPECT_NE(f.album->transform()->localScale().x, 1.0f) << "the punch";
  EXPECT_EQ(f.calls.back(), "take");
  at(3.1f);
  EXPECT_EQ(f.calls.back(), "end");
  EXPECT_FALSE(f.root->activeSelf());
  EXPECT_FLOAT_EQ(f.album->transform()->localScale().x, 1.0f);

  // Enabled again: everything is reset for the next photo.
  f.card->SetActive(false);
  f.Enable();
  EXPECT_TRUE(f.frame->activeSelf());
  EXPECT_FALSE(f.tool->white->gameObject()->activeSelf());
  EXPECT_EQ(f.WhiteAlpha(), 1.0f);
  ExpectNear(f.FramePos(), {0, 0.53f, 0}, 1e-5f, "back in place");
}

// A photo that cannot be written: the error popup with the pack's texts and no
// exit button, the tool hidden, takeCallback then endCallback; nothing recorded.
TEST(Frame_TakePicture, AFailedSaveShowsTheAlbumErrorPopup) {
  ToolFixture f;
  auto* texts = Pavix::Module::Localize::LocalizeResourceManager::Instance();
  ASSERT_TRUE(texts->LoadStreamingAssetDefault());
  ASSERT_TRUE(texts->LoadTextDataFromBundle("tavoli_text"));
  const auto names = WriteAlbum(20);
  f.Enable();
  f.At(1.0f);
  f.Press(f.shutter);
  const std::string blocked = Store::CaptureCamera::FileNameAt(Time::UnixMillis());
  std::filesystem::create_directories(AlbumDir() / blocked / "inside");
  f.Release(f.shutter);
  f.h.Step(2);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"moveEnd", "take", "end"}));
  EXPECT_FALSE(f.root->activeSelf());
  EXPECT_TRUE(f.h.log().Contains("OnClickSimpleOneButton onCreateed"));
  auto* popup = dynamic_cast<Pavix::Module::Popup::Scripts::Types::SimpleOneButton*>(Pavix::Module::Popup::PopupManager::Instance()->Top());
  ASSERT_TRUE(popup);
  f.h.Advance(0.4f);
  EXPECT_EQ(popup->titleText->text(), "The photo could not be saved.");
  EXPECT_EQ(popup->confirmText->text(), "OK");
  EXPECT_EQ(popup->trackNumber, -1);
  ASSERT_TRUE(popup->exitButton);
  EXPECT_FALSE(popup->exitButton->gameObject()->activeSelf());
  EXPECT_FALSE(f.tool->photo->sprite());
  EXPECT_EQ(Store::GameData::GetLastImageName(), "");
  EXPECT_FALSE(Store::GameData::SaveNewImage);
  std::vector<std::string> listed;
  Store::Util::Instance()->GetSketchbookFiles(listed);
  EXPECT_EQ(listed, names);
  popup->confirmButton->OnComplete();
  f.h.Step(30);
  EXPECT_EQ(Pavix::Module::Popup::PopupManager::Instance()->ActiveCount(), 0);
}

// Hidden while it drifts and enabled again: one drift from the reset position,
// not the old one on top of the new.
TEST(Frame_TakePicture, EnablingAgainRestartsTheDriftFromItsPlace) {
  ToolFixture f;
  f.Enable();
  f.At(3.0f);
  f.root->SetActive(false);
  f.h.Step();
  f.Enable();
  ExpectNear(f.FramePos(), {0, 0.53f, 0}, 1e-5f, "reset");
  f.At(0.3f + 2);
  ExpectNear(f.FramePos(), Vector3{0.2f, 0.33f, 0}, 0.02f, "one drift");
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
