// The lobby's photo mode, its album button, the hooks of the decoration panel
// and the development hooks.
#include <string>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/contact_filter_2d.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "game/frame/util.h"
#include "module/services/firebase_manager.h"
#include "scenes/lobby/lobby_scene.h"

namespace Game::Quilvara::Scripts::Lobby {

namespace {

namespace tw = engine::tween;
using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::Util;

// Used by both zoom directions; OnCamera's two delays add up to this same time.
constexpr float kZoomSeconds = 0.5f;
constexpr float kPoseStartDelay = 0.3f;
constexpr float kToolDelay = 0.2f;
constexpr float kPoseSeconds = 4.0f;
// Shared by the dims and the zoom in OnPictureTaken, so that both start together.
constexpr float kZoomBackDelay = 2.2f;
// The distance from a screen-edge box to the frame it pushed back, added for the left box and
// subtracted for the right.
constexpr float kFramePull = 4.03f;
constexpr float kFramePullSeconds = 0.3f;
constexpr int kAlbumBackOrder = 910;
constexpr float kCharactersAwayDelay = 0.7f;
constexpr float kButtonScaleSeconds = 0.5f;
constexpr float kCentreSpeed = 10.0f;
constexpr int kCelebrationJoys = 3;
// Compared as a prefix, so an object whose name has something after it still counts as the frame.
constexpr std::string_view kCameraFrame = "CameraFrame";
// The date a development reset of the attendance stores: 2023-12-30 as yyMMdd.
constexpr int kTestAttendanceDay = 231230;

// The delay belongs to the shared Util and not to the lobby, so callers pass a function already
// bound to the lobby.
void Run(float delay, std::function<void()> fn) { Util::Instance()->DelayCallback(delay, std::move(fn)); }

}  // namespace

// The hooks are assigned, not added, so a second call replaces the first ones. A missing tool or
// panel is skipped and the other still gets its hooks.
void LobbyScene::SetPhotoAndDecoHooks() {
  if (Tavoli::Quilvara::Scripts::Common::TakePicture* tool = takePicture.Get()) {
    tool->takeCallback = engine::BindTo(this, [this] { OnPictureTaken(); });
    tool->endCallback = engine::BindTo(this, [this] { OnPictureEnd(); });
    tool->moveEndCallback = engine::BindTo(this, [this] { OnPictureMoveEnd(); });
  }
  if (Game::Quilvara::Reward::TempRewardScene* panel = deco.Get()) {
    panel->openRewardAction = engine::BindTo(this, [this] { OnDecoOpen(); });
    panel->closeRewardStartAction = engine::BindTo(this, [this] { OnDecoCloseStart(); });
    panel->closeRewardAction = engine::BindTo(this, [this](bool equipped) { OnDecoClose(equipped); });
  }
}

// ---- Shared pieces ----

void LobbyScene::SetPhotoDims(bool on) {
  SetButtonDims(on);
  // The decoration panel's open button is dimmed here through its "Black" child, since
  // SetButtonDims is called separately for the others.
  if (engine::GameObject* open = DecoOpenButton())
    if (engine::Transform* dim = open->transform()->Find("Black")) dim->gameObject()->SetActive(on);
}

void LobbyScene::SetMapTouches(bool on) {
  // Covers the princess's root, the companion and the map. The overlay buttons are not included,
  // so the photo methods switch them separately.
  for (engine::GameObject* owner : {characterRoot.Get(), _tuffaloo ? _tuffaloo->gameObject() : nullptr, sceneRoot.Get()})
    if (UserInput* input = owner ? owner->GetComponent<UserInput>() : nullptr) input->SetEnabled(on);
}

// The default mix is the blend time between animations: 0 makes the eyes change at once with each
// pose, and OnPictureTaken sets 0.2 again for soft changes.
void LobbyScene::SetEyeDefaultMix(float mix) {
  Character* cha = _character.Get();
  engine::SkeletonAnimation* eye = cha ? cha->spineEye.Get() : nullptr;
  if (auto* state = eye ? eye->AnimationState() : nullptr) state->SetDefaultMix(mix);
}

void LobbyScene::ShowCharacters(bool show) {
  if (Character* cha = _character.Get()) cha->gameObject()->SetActive(show);
  if (engine::Transform* companion = Companion()) companion->gameObject()->SetActive(show);
}

void LobbyScene::RestartCharacterParticle() {
  if (engine::GameObject* effect = characterParticle.Get()) {
    // Activating an effect that is already active would change nothing, so it is switched off
    // first to make it start from the beginning.
    effect->SetActive(false);
    effect->SetActive(true);
  }
}

void LobbyScene::EnableContentColliders(bool enable) {
  for (const engine::Ref<LobbyContentButton>& ref : contentButtons)
    if (LobbyContentButton* button = ref.Get())
      if (UserInput* input = button->userInput.Get())
        if (engine::Collider2D* area = input->TouchCollider()) area->SetEnabled(enable);
}

// Child 0 of the three overlay buttons grows back (each button enabled when its
// own scale ends) or shrinks away (the buttons disabled at once).
void LobbyScene::ScaleOverlayButtons(bool show) {
  for (engine::Ref<Button>* b : {&albumButton, &cameraButton, &attendenceButton}) {
    Button* button = b->Get();
    if (!button) continue;
    // Disabled before the shrinking starts, so that a tap during that half second does nothing.
    if (!show) button->SetEnabled(false);
    engine::Transform* part = button->transform()->childCount() > 0 ? button->transform()->GetChild(0) : nullptr;
    // With nothing to scale there is no completion to wait for, so a button being shown is enabled
    // right away.
    if (!part) {
      if (show) button->SetEnabled(true);
      continue;
    }
    tw::TweenDef def{.duration = kButtonScaleSeconds, .ease = show ? tw::Ease::OutBack : tw::Ease::InBack};
    if (show) {
      // The completion comes half a second later and holds a reference, not a raw pointer, so a
      // button gone by then is skipped.
      engine::Ref<Button> ref(button);
      def.onComplete = engine::BindTo(this, [ref] {
        if (Button* bb = ref.Get()) bb->SetEnabled(true);
      });
    }
    tw::Scale(part, show ? 1.0f : 0.0f, std::move(def));
  }
}

// ---- Photo mode ----

void LobbyScene::OnCamera() {
  // The photo mode starts by closing the other ways in, then runs on delays: the zoom takes 0.5 s,
  // the poses begin at 0.3 s and the tool appears 0.2 s after that, just as the zoom ends.
  for (engine::Ref<Button>* b : {&cameraButton, &albumButton, &attendenceButton})
    if (Button* button = b->Get()) button->SetEnabled(false);
  SetMapTouches(false);
  SetPhotoDims(true);
  ZoomOut({});
  GameData::Instance()->FinishTutorial(kTutorialCamera);
  if (IsTutorialShown()) CloseCameraTutorial();
  Run(kPoseStartDelay, engine::BindTo(this, [this] {
        if (Character* cha = _character.Get()) cha->SetEmptyAni();
        // A pose routine left from an earlier photo is stopped first, or two would set animations
        // in turn on the same characters.
        StopCoroutine(_poseCoroutine);
        _poseCoroutine = StartCoroutine(CPose());
        Run(kToolDelay, engine::BindTo(this, [this] {
              if (auto* tool = takePicture.Get()) tool->gameObject()->SetActive(true);
            }));
      }));
  FirebaseManager::Instance()->ContentsClick("Camera");
}

// Without a root the callback is not run, but the background is still widened.
void LobbyScene::ZoomOut(Action callback) {
  if (engine::Transform* root = Root())
    tw::Scale(root, engine::Vector3{kPhotoZoom, kPhotoZoom, 1.0f},
              {.duration = kZoomSeconds, .ease = tw::Ease::Linear, .onComplete = std::move(callback)});
  SetBackgroundWidth(kZoomedOutBackgroundWidth);
}

void LobbyScene::ZoomIn(Action callback, float delay) {
  // The whole step waits for the delay, including the background width, which is set when the zoom
  // starts and not when it ends.
  Run(delay, engine::BindTo(this, [this, callback = std::move(callback)] {
        if (engine::Transform* root = Root())
          tw::Scale(root, engine::Vector3{1.0f, 1.0f, 1.0f},
                    {.duration = kZoomSeconds, .ease = tw::Ease::Linear, .onComplete = callback});
        else if (callback)
          callback();
        SetBackgroundWidth(kBackgroundWidth);
      }));
}

// Has no end of its own: it changes both characters' poses every four seconds until StopCoroutine
// is called.
engine::Routine LobbyScene::CPose() {
  for (;;) {
    // With an item in her hand the draw is limited to poses 4 to 8, otherwise it is 1 to 8. It is
    // repeated while it equals the last pose, and ends because several other values remain. _pose
    // outlives the routine, so a new session does not open with the pose that closed the last one.
    const bool holding = !GameData::Instance()->handItem.empty();
    int p = _pose;
    while (p == _pose) p = engine::Random::Range(holding ? 4 : 1, 9);
    _pose = p;
    // Eight poses share four sounds: pose 3 plays sound 3, and pose 7 plays sound 7 - 4 = 3.
    PlayKeySound("contents_princess_photo_0" + std::to_string(p <= 4 ? p : p - 4));
    SetEyeDefaultMix(0.0f);
    CharacterSetAni("04_contents_select/pose_0" + std::to_string(p), true);
    // The companion draws from three poses and, unlike the princess, may get the same one twice
    // running.
    const int k = engine::Random::Range(1, 4);
    PlayKeySound("contents_tuffaloo_photo_0" + std::to_string(k));
    UISetter::SetAnimation(_tuffaloo.Get(), "04_contents_select/pose_0" + std::to_string(k), true);
    auto wait = engine::WaitForSeconds(kPoseSeconds);
    co_await wait;
  }
}

void LobbyScene::OnPictureTaken() {
  SetEyeDefaultMix(0.2f);
  // Stops further changes only; the last pose keeps looping until OnPictureEnd sets other
  // animations.
  StopCoroutine(_poseCoroutine);
  // The dims lift after 2.2 s, when the zoom back starts, and the touches return when it ends, 2.7
  // s after the picture.
  Run(kZoomBackDelay, engine::BindTo(this, [this] { SetPhotoDims(false); }));
  ZoomIn(engine::BindTo(this, [this] {
           // The album tutorial, when it came first (a failed photo), keeps its own touches.
           if (IsTutorialShown()) return;
           for (engine::Ref<Button>* b : {&cameraButton, &albumButton, &attendenceButton})
             if (Button* button = b->Get()) button->SetEnabled(true);
           SetMapTouches(true);
         }),
         kZoomBackDelay);
}

// After the album tutorial has been seen, both idle chains simply start again. Otherwise the lobby
// goes into that tutorial, with the album button as the one it points to.
void LobbyScene::OnPictureEnd() {
  GameData& gd = *GameData::Instance();
  if (gd.IsFinishTutorial(kTutorialAlbum)) {
    CharacterIdleAni();
    TuffalooIdleAni();
    return;
  }
  // Has to come before the album button is enabled below, which is the exception to it.
  AllTouchEnable(false);
  if (Button* album = albumButton.Get()) {
    engine::Transform* target = album->scaleTarget ? album->scaleTarget->transform() : album->transform();
    PointTutorialAt(target->position(), album->transform()->position(), engine::Vector3{-0.5f, 0.5f, 1.0f},
                    kAlbumBackOrder);
    album->SetEnabled(true);
  }
  ShowTutorialOverlay(true);
  // Plain loops instead of the idle chains, whose sounds would play into the tutorial.
  TuffalooAni("idle_02", true);
  PrincessAni("idle_01", true);
  gd.isAlbumtutorial = true;
  // Marked as finished as soon as it is shown, so the next picture takes the short branch above.
  gd.FinishTutorial(kTutorialAlbum);
}

// Both edges are tested, and the signs of the offsets point inwards from each.
void LobbyScene::OnPictureMoveEnd() {
  PullFrameFrom(leftBox.Get(), kFramePull);
  PullFrameFrom(rightBox.Get(), -kFramePull);
}

// A frame left against a screen edge is pulled back inside.
void LobbyScene::PullFrameFrom(engine::BoxCollider2D* box, float offset) {
  auto* tool = takePicture.Get();
  engine::Transform* frame = tool ? tool->transform()->Find("Camera/CameraFrame") : nullptr;
  if (!box || !frame) return;
  // The list is shared by both edges, so it is emptied to keep the other box's hits out of this
  // test.
  cameraCols.clear();
  box->OverlapCollider(engine::ContactFilter2D::NoFilter(), cameraCols);
  // The target is measured from the box, not from where the frame stopped: with a left box at x =
  // -9 the frame goes to -9 + 4.03 = -4.97.
  for (const engine::Ref<engine::Collider2D>& col : cameraCols)
    if (engine::Collider2D* c = col.Get(); c && c->gameObject()->name().starts_with(kCameraFrame))
      tw::MoveX(frame, box->transform()->position().x + offset, {.duration = kFramePullSeconds});
}

void LobbyScene::OnAlbum() {
  GameData& gd = *GameData::Instance();
  MoveScene(gd.Album, ScreenEffectType::None);
  if (Character* cha = _character.Get()) {
    cha->SetEmptyAni();
    // The same steps as ParkHidden in HandOverCharacter; no slots are saved, because she herself
    // is kept with her look.
    gd._character = engine::Ref<Character>(cha);
    gd.MoveCharacterDonDestroy();  // parked and hidden; the next lobby shows her again
  }
  // A child who opens the album unprompted needs no tutorial for it, and OnPictureEnd will then
  // skip it.
  gd.FinishTutorial(kTutorialAlbum);
  FirebaseManager::Instance()->ContentsClick("Album");
}

// ---- The decoration panel's hooks ----

void LobbyScene::OnDecoOpen() {
  FirebaseManager::Instance()->ContentsClick("Contents_Decor");
  GameData::Instance()->FinishTutorial(kTutorialDecoration);
  if (IsTutorialShown()) CloseDecorationTutorial();
  RestartCharacterParticle();
  PlayKeySound("contents_princess_appear");
  // The restarted effect gets 0.7 s on screen before the characters vanish behind it.
  Run(kCharactersAwayDelay, engine::BindTo(this, [this] { ShowCharacters(false); }));
  // From here to OnDecoClose the buttons and the content areas take no touches, so nothing behind
  // the panel can be entered.
  ScaleOverlayButtons(false);
  EnableContentColliders(false);
  SetBackgroundWidth(kZoomedOutBackgroundWidth);
}

void LobbyScene::OnDecoCloseStart() {
  const Game::Quilvara::Reward::TempRewardScene* panel = deco.Get();
  // When everything has been bought a celebration follows, so the touches are already taken away
  // as the panel starts to close.
  if (panel && panel->isAllBuyItem) AllTouchEnable(false);
  RestartCharacterParticle();
  PlayKeySound("contents_princess_disappear");
  Run(kCharactersAwayDelay, engine::BindTo(this, [this] { ShowCharacters(true); }));
}

void LobbyScene::OnDecoClose(bool) {
  const Game::Quilvara::Reward::TempRewardScene* panel = deco.Get();
  if (panel && panel->isAllBuyItem) {
    engine::Log("AllBuyItem");
    AllTouchEnable(false);
    // The map's bounce and sliding tweens also move the root and would work against the move to
    // the centre.
    tw::Tweens().Kill(SCREEN_BOUNCE_TWEEN_ID);
    tw::Tweens().Kill(SCREEN_SLIDING_TWEEN_ID);
    if (engine::Transform* root = Root())
      tw::LocalMove(root, {0, 0, 0},
                    {.speed = kCentreSpeed, .onComplete = engine::BindTo(this, [this] { Celebrate(); })});
    else
      Celebrate();
  } else {
    // The ordinary close: each button is enabled when it has grown back. The other branch leaves
    // that to the end of the celebration.
    ScaleOverlayButtons(true);
  }
  // Undoes OnDecoOpen in both branches, without waiting for the celebration.
  EnableContentColliders(true);
  SetBackgroundWidth(kBackgroundWidth);
}

void LobbyScene::Celebrate() {
  // Only the size is restored here; the touches come back when CelebrateJoy has finished.
  for (engine::Ref<Button>* b : {&albumButton, &cameraButton, &attendenceButton})
    if (Button* button = b->Get(); button && button->transform()->childCount() > 0)
      tw::Scale(button->transform()->GetChild(0), 1.0f, {.duration = kButtonScaleSeconds, .ease = tw::Ease::OutBack});
  for (const char* key : {"contents_tuffaloo_joy", "contents_princess_joy_04", "contents_particle"}) PlayKeySound(key);
  if (!particleList.empty())
    if (engine::GameObject* effect = particleList.back().Get())
      if (engine::GameObject* copy =
              engine::Instantiate(effect, effect->transform()->position(), engine::Quaternion::Identity())) {
        // The copy is activated explicitly, since the effect it was made from may be inactive.
        copy->SetActive(true);
      }
  // Loops until the idle chain started at the end of CelebrateJoy replaces it.
  TuffalooAni("twinkle", true);
  CelebrateJoy(kCelebrationJoys);
}

// The princess's "joy" `left` more times; then the idle chains and the touches.
void LobbyScene::CelebrateJoy(int left) {
  // Each completion calls this again with one less, so 3 gives three joys and the fourth call,
  // with 0, ends the celebration. If another animation replaced a joy, that last call would not
  // come.
  if (left <= 0) {
    CharacterIdleAni();
    TuffalooIdleAni();
    AllTouchEnable(true);
    return;
  }
  PrincessAni("joy", false, [this, left] { CelebrateJoy(left - 1); });
}

// ---- Development hooks ----

void LobbyScene::TestAddCoin() {
  GameData& gd = *GameData::Instance();
  gd.SetHeart(500);
  if (Game::Quilvara::Reward::TempRewardScene* panel = deco.Get()) panel->AddHeart(gd.Heart());
}

void LobbyScene::TestResetData() {
  // Clears every stored preference, not just the lobby's, before the home scene is loaded again.
  engine::PlayerPrefs::DeleteAll();
  MoveScene(GameData::Instance()->Home, ScreenEffectType::None);
}

void LobbyScene::TestAttencdence() {
  // A missing count reads as 0. From 7 on the stored day is left alone, and the scene is reloaded
  // either way.
  if (engine::PlayerPrefs::GetInt("qv_attendence_count", 0) <= 6) {
    engine::PlayerPrefs::SetInt("qv_last_attendence_day", kTestAttendanceDay);
    // Written out before the scene changes, so that the next start reads the new day.
    engine::PlayerPrefs::Save();
  }
  MoveScene(GameData::Instance()->Home, ScreenEffectType::None);
}

}  // namespace Game::Quilvara::Scripts::Lobby
