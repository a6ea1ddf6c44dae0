/*
 * Runs the face make-up and the ending of the content. ScratchInit, called from outside before the
 * eye stage, resets the brow, cheek and lip layers to the race's plain look; Init only places the
 * princess and starts the steps, so paint already on those layers is not reset here. SelectSticker
 * arms the layers of the picked kind and carries the matching brush, Update follows the strokes
 * while _isGrap is set, and OnRelease finishes the drag and returns the sticker. ClearStage then
 * plays the magic and hands over to EndContent.
 */
#include "game/salon/makeup/makeup_scene_stage_1.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"

namespace Game::Quilvara::Scripts::Makeup {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::StopKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Kind = GameData::EStickerType;
using engine::tween::Ease;

// The brows' effect above the eye skeleton.
constexpr engine::Vector3 kBrowEffect{0.0f, 1.3f, 0.0f};
// particleList entries.
constexpr int kBrowBrushEffect = 13;
// Cheeks and lips share this effect; the cheeks play it once for each flagged side, the lips once.
constexpr int kCheekOrLipPainted = 14;
constexpr int kBrowPainted = 15;
constexpr int kEndingEffect = 16;
constexpr int kCheerEffectIndex = 18;

// Used as an index into the race entries of the texture lists, so the enum's order has to match
// theirs.
int Race() { return static_cast<int>(GameData::Instance()->selectRace); }

// Passes a missing proxy through as null, so StartStep can fill its refs without a test of its
// own.
engine::SkeletonAnimation* SkeletonOf(MakeupStage::TouchDragObject* proxy) {
  return proxy ? proxy->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

}  // namespace

// Index 2 gives effect 9. An index outside 0..8 falls back to 1 before the table is read, so 9 and
// -1 both give 1.
int MakeupScene_Stage_1::CheekEffect(int index) {
  static constexpr std::array<int, 9> kTable{1, 3, 9, 6, 4, 8, 10, 7, 11};
  return index >= 0 && index < static_cast<int>(kTable.size()) ? kTable[static_cast<size_t>(index)] : 1;
}

// The same fallback as CheekEffect with its own table, in which two colours share an effect: index
// 3 and index 6 both give 4.
int MakeupScene_Stage_1::LipstickEffect(int index) {
  static constexpr std::array<int, 9> kTable{1, 3, 2, 4, 5, 6, 4, 7, 11};
  return index >= 0 && index < static_cast<int>(kTable.size()) ? kTable[static_cast<size_t>(index)] : 1;
}

// --- The plain face ---

void MakeupScene_Stage_1::FindLayers() {
  // Only finds the layers and leaves their paint alone, which lets Init call it without wiping
  // anything. Without a princess the refs stay as they were.
  const Character* princess = character.Get();
  if (!princess) return;
  cheekScratchL = engine::Ref<Scratch>(Layer(princess->spriteCheekL.Get(), "Scratch_Cheek"));
  cheekScratchR = engine::Ref<Scratch>(Layer(princess->spriteCheekR.Get(), "Scratch_Cheek"));
  browScratchL = engine::Ref<Scratch>(Layer(princess->spriteEyeBrowL.Get(), "Scratch_Brow"));
  browScratchR = engine::Ref<Scratch>(Layer(princess->spriteEyeBrowR.Get(), "Scratch_Brow"));
  lipstickScratch = engine::Ref<Scratch>(Layer(princess->spriteLips.Get(), "Scratch_Lipstick"));
}

void MakeupScene_Stage_1::ScratchInit() {
  Character* princess = character.Get();
  if (!princess) {
    engine::LogError("GAME: " + name() + " has no princess to make up");
    return;
  }
  // The layers must be found first: the loops below work on the refs that FindLayers sets.
  FindLayers();
  const TexturePtr brow = TextureAt(browTextures, Race(), "race brows");
  // Both brows get the shared base template and the race's own picture, for race 2 the entry
  // browTextures[2].
  for (Scratch* layer : BrowLayers()) PrepareLayer(layer, baseBrowScratchTexture, brow);
  // The scratch layers draw the brows from here on, so the sprites beneath are switched off; the
  // cheeks below are handled in the same way.
  if (auto* s = princess->spriteEyeBrowL.Get()) s->SetEnabled(false);
  if (auto* s = princess->spriteEyeBrowR.Get()) s->SetEnabled(false);
  const TexturePtr cheek = TextureAt(cheekTextures, Race(), "race cheeks");
  for (Scratch* layer : CheekLayers()) PrepareLayer(layer, baseCheekScratchTexture, cheek);
  if (auto* s = princess->spriteCheekL.Get()) s->SetEnabled(false);
  if (auto* s = princess->spriteCheekR.Get()) s->SetEnabled(false);
  // The lips have no base template, and their sprite stays enabled, unlike those of the brows and
  // cheeks. The race's lips come from a list of their own.
  PrepareLayer(lipstickScratch.Get(), nullptr, TextureAt(lipstickBaseTextures, Race(), "race lips"));
}

// --- Steps ---

void MakeupScene_Stage_1::Init() {
  Character* princess = character.Get();
  if (!princess) {
    engine::LogError("GAME: " + name() + " has no princess");
    return;
  }
  // This is where the eye stage's slide of 2.13 to the left ends, so she does not jump between the
  // stages.
  princess->transform()->SetLocalPosition(kCloseUp);
  princess->transform()->SetLocalScale(kCloseUpScale);
  princess->Hair_FrontOnOff(false);
  if (auto* band = princess->spriteHairBand.Get()) UISetter::SetActive(band->gameObject(), true);
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  if (auto* companion = tuffaloo.Get()) companion->Init(race);
  if (auto* popup = tuffalooPopup.Get()) popup->Init(race);
  // The layers are found here too: a stage started without the scene's reset
  // still paints on this princess.
  if (!browScratchL) FindLayers();
  StartStep(0);
}

void MakeupScene_Stage_1::StartStep(int step) {
  if (step == 0) {
    _selectBrowMove = engine::Ref<TouchDragObject>(ArmProxy("SelectBrow"));
    _selectCheekMove = engine::Ref<TouchDragObject>(ArmProxy("SelectCheek"));
    _selectLipstickMove = engine::Ref<TouchDragObject>(ArmProxy("SelectLipstick"));
    if (auto* brow = _selectBrowMove.Get())
      _selectBrowMoveSprite = engine::Ref<engine::SpriteRenderer>(brow->GetComponent<engine::SpriteRenderer>());
    _selectCheekMoveSpine = engine::Ref<engine::SkeletonAnimation>(SkeletonOf(_selectCheekMove.Get()));
    _selectLipstickMoveSpine = engine::Ref<engine::SkeletonAnimation>(SkeletonOf(_selectLipstickMove.Get()));
    FindGuideCircles();
    PlayPrincess("idle_01", true);
    // Step 1 follows from the delay, not from the caller: she idles for a second before the bar
    // comes in.
    DelayStep(1.0f, Bound([](MiniGameStage& stage) { stage.StartStep(1); }));
    return;
  }
  if (step != 1) return;
  // There is no slide to wait for here, so the callbacks are in place before the bar appears.
  SetBarCallbacks();
  ShowBarWithCheckBox();
}

void MakeupScene_Stage_1::SetBarCallbacks() {
  auto* bar = stickerBar.Get();
  if (!bar) return;
  bar->changeStartCallback = Bound([](MiniGameStage& s) { static_cast<MakeupStage&>(s).HideGuideCircles(); });
  bar->changeEndCallback = Bound([](MiniGameStage& s) { static_cast<MakeupScene_Stage_1&>(s).ShowCircles(); });
}

void MakeupScene_Stage_1::ShowCircles() {
  // A missing layer gives the zero vector, so its circle would stand at the world's origin.
  auto at = [](const Scratch* layer) { return layer ? layer->transform()->position() : engine::Vector3{}; };
  switch (SelectedCategory()) {
    case 0:
      ShowGuideCircles(at(browScratchL.Get()), at(browScratchR.Get()));
      break;
    case 1:
      ShowGuideCircles(at(cheekScratchL.Get()), at(cheekScratchR.Get()));
      break;
    case 2:
      // The lips are a single layer, so there is no place for a second circle.
      ShowGuideCircles(at(lipstickScratch.Get()), std::nullopt);
      break;
    default:
      break;
  }
}

engine::Vector3 MakeupScene_Stage_1::EyePosition() const {
  const Character* princess = character.Get();
  if (!princess) return {};
  // The eye skeleton is the anchor for the brow effect, which ReleaseBrow puts 1.3 above it.
  if (const auto* eye = princess->spineEye.Get()) return eye->transform()->position();
  return princess->transform()->position();
}

// Scale and height run as two tweens over the same second, and x is left alone. Going from 1.5 to
// 1.65 lifts a point 4.6 units above her origin by 0.15 * 4.6 = 0.69, and the move from -8.44 to
// -9.13 takes just that back, so the part at this height stays in place while it grows.
void MakeupScene_Stage_1::Zoom(engine::Vector3 scale, float y) {
  Character* princess = character.Get();
  if (!princess) return;
  engine::tween::Scale(princess->transform(), scale, {.duration = kZoomSeconds});
  engine::tween::LocalMoveY(princess->transform(), y, {.duration = kZoomSeconds});
}

// --- Carrying ---

void MakeupScene_Stage_1::SelectSticker(StickerBase* sticker) {
  // A null pick is passed to PickSticker as well; the code after it needs a real sticker.
  PickSticker(sticker);
  if (!sticker) return;
  const int index = sticker->index;
  TouchDragObject* proxy = nullptr;
  switch (sticker->stickerType) {
    case Kind::MakeupEyebrow: {
      proxy = _selectBrowMove.Get();
      _browParticle = engine::Ref<engine::GameObject>(BrushEffect(kBrowBrushEffect, proxy));
      // The race brows fill the first three entries, so sticker 0 takes [3]. The cheeks are
      // shifted in the same way.
      const TexturePtr colour = TextureAt(browTextures, index + 3, "brow template");
      for (Scratch* layer : BrowLayers()) ArmLayer(layer, colour, proxy);
      break;
    }
    case Kind::MakeupCheek: {
      proxy = _selectCheekMove.Get();
      if (auto* spine = _selectCheekMoveSpine.Get()) {
        // The brush skin is the rest of the sticker's sprite name after 18 characters, so the
        // brush shows the picked colour only if the sprite and skin names match.
        UISetter::SetSkin(spine, CutName(StickerSpriteName(sticker), kCheekCut));
        UISetter::SetAnimation(spine, "idle_01", true);
      }
      _cheekParticle = engine::Ref<engine::GameObject>(BrushEffect(CheekEffect(index), proxy));
      const TexturePtr colour = TextureAt(cheekTextures, index + 3, "cheek template");
      for (Scratch* layer : CheekLayers()) ArmLayer(layer, colour, proxy);
      break;
    }
    case Kind::MakeupLipstick: {
      proxy = _selectLipstickMove.Get();
      if (auto* spine = _selectLipstickMoveSpine.Get()) {
        // Unlike the cheek brush, the lipstick takes its skin from the sticker's own skeleton. If
        // that has no skin, the proxy keeps the one it had.
        const auto* own = sticker->GetComponentInChildren<engine::SkeletonAnimation>(true);
        const auto* skin = own && own->Skeleton() ? own->Skeleton()->skin() : nullptr;
        if (skin) UISetter::SetSkin(spine, skin->name());
        UISetter::SetAnimation(spine, "idle_01", true);
      }
      _lipstickParticle = engine::Ref<engine::GameObject>(BrushEffect(LipstickEffect(index), proxy));
      // ReleaseLipstick undoes this zoom and the "lips" animation, whether or not the drag
      // painted.
      Zoom(kLipsScale, kLipsY);
      PlayPrincess("lips", true);
      // No shift by 3 here: the race's lips are kept in lipstickBaseTextures, so sticker 0 takes
      // [0].
      ArmLayer(lipstickScratch.Get(), TextureAt(lipstickTextures, index, "lipstick template"), proxy);
      break;
    }
    default:
      engine::LogError("GAME: " + name() + " takes no sticker of kind " +
                       std::to_string(static_cast<int>(sticker->stickerType)));
      // Puts the pick back and returns before CarryBrush, because no proxy was chosen for this
      // kind.
      sticker->gameObject()->SetActive(true);
      _isGrap = false;
      BackToIdle();
      return;
  }
  // Reached by the three known kinds, after their layers are armed for the proxy that is now
  // carried.
  CarryBrush(proxy);
}

void MakeupScene_Stage_1::Update() {
  // Outside a drag there is nothing to follow, so the bar's category is not even read.
  if (!_isGrap) return;
  switch (SelectedCategory()) {
    case 2:
      PaintFrame(CheckLipstickDrawing(), GetLipstickDrawCount(), _lipstickDrawCnt, _selectLipstickMoveSpine.Get(),
                 "makeup_lip");
      break;
    case 1:
      PaintFrame(CheckCheekDrawing(), GetCheekDrawCount(), _cheekDrawCnt, _selectCheekMoveSpine.Get(),
                 "makeup_eye_brush");
      break;
    case 0:
      // The brow proxy is a plain sprite, so null goes in where the other two pass their brush
      // skeleton.
      PaintFrame(CheckBrowDrawing(), GetBrowDrawCount(), _browDrawCnt, nullptr, "makeup_eye_line");
      break;
    default:
      break;
  }
}

bool MakeupScene_Stage_1::CheckBrowDrawing() const { return AnyDrawing(BrowLayers()); }
int MakeupScene_Stage_1::GetBrowDrawCount() const { return DrawCount(BrowLayers()); }
bool MakeupScene_Stage_1::CheckCheekDrawing() {
  // Records the painted side in the flags, which ReleaseCheek reads when the drag ends.
  return FirstDrawing(cheekScratchL.Get(), cheekScratchR.Get(), _isCheekDrawingL, _isCheekDrawingR);
}
int MakeupScene_Stage_1::GetCheekDrawCount() const { return DrawCount(CheekLayers()); }
bool MakeupScene_Stage_1::CheckLipstickDrawing() const { return AnyDrawing(LipLayers()); }
int MakeupScene_Stage_1::GetLipstickDrawCount() const { return DrawCount(LipLayers()); }

// --- Releasing ---

void MakeupScene_Stage_1::OnRelease(TouchDragObject* input) {
  DropProxy(input);
  const Hair_Shape_Sticker* sticker = _selectOriginSticker.Get();
  // Without a picked sticker the drag is finished as a brow stroke.
  const Kind kind = sticker ? sticker->stickerType : Kind::MakeupEyebrow;
  if (kind == Kind::MakeupLipstick)
    ReleaseLipstick(input);
  else if (kind == Kind::MakeupCheek)
    ReleaseCheek(input);
  else
    ReleaseBrow(input);
  // The three kinds end alike, hit or miss: the sticker goes back and the pick sound stops. It
  // comes after the branch, so each kind has finished its painting first.
  ComebackSticker(input);
  StopKeySound(kPickSound);
}

void MakeupScene_Stage_1::ReleaseLipstick(TouchDragObject* proxy) {
  static_cast<void>(proxy);
  Zoom(kCloseUpScale, kCloseUp.y);
  PlayPrincess("idle_01", true);
  if (auto* spine = _selectLipstickMoveSpine.Get()) UISetter::SetAnimation(spine, "idle_01", true);
  // The number handed over matches the bar's category: 2 for the lips, 1 for the cheeks, 0 for the
  // brows.
  if (ReleaseLayers(LipLayers(), _lipstickDrawCnt, 2)) {
    PlayKeySound(kUsedSound);
    const Character* princess = character.Get();
    if (const auto* lips = princess ? princess->spriteLips.Get() : nullptr)
      PlayEffect(kCheekOrLipPainted, lips->transform()->position());
  }
  DestroyEffect(_lipstickParticle);
}

void MakeupScene_Stage_1::ReleaseCheek(TouchDragObject* proxy) {
  static_cast<void>(proxy);
  if (auto* spine = _selectCheekMoveSpine.Get()) UISetter::SetAnimation(spine, "idle_01", true);
  if (ReleaseLayers(CheekLayers(), _cheekDrawCnt, 1)) {
    PlayKeySound(kUsedSound);
    // One drag can flag both cheeks, and then the effect plays at each of them.
    if (_isCheekDrawingL && cheekScratchL) PlayEffect(kCheekOrLipPainted, cheekScratchL->transform()->position());
    if (_isCheekDrawingR && cheekScratchR) PlayEffect(kCheekOrLipPainted, cheekScratchR->transform()->position());
  }
  // Reset only after the effects have read the flags, so the next drag starts with neither side
  // marked.
  _isCheekDrawingL = _isCheekDrawingR = false;
  DestroyEffect(_cheekParticle);
}

void MakeupScene_Stage_1::ReleaseBrow(TouchDragObject* proxy) {
  static_cast<void>(proxy);
  if (ReleaseLayers(BrowLayers(), _browDrawCnt, 0)) {
    // Both brows are completed even if the pencil touched one; after a drag without paint they
    // stay as they were.
    for (Scratch* layer : BrowLayers()) RevealWithCrossFade(layer);
    PlayKeySound(kUsedSound);
    PlayEffect(kBrowPainted, EyePosition() + kBrowEffect);
  }
  DestroyEffect(_browParticle);
}

// --- The ending ---

void MakeupScene_Stage_1::ClearStage() {
  const int hearts = Hearts();
  HideGuideCircles();
  PlayEffect(kEndingEffect);
  PlayKeySound("eff_heart_boom");
  // The child object "Magic" is optional: without it the ending goes on with no animation. It is
  // activated before its animation is set.
  if (engine::Transform* magic = transform()->Find("Magic")) {
    magic->gameObject()->SetActive(true);
    if (auto* spine = magic->gameObject()->GetComponent<engine::SkeletonAnimation>())
      UISetter::SetAnimation(spine, "magic", false);
  }
  if (Character* princess = character.Get()) {
    // Undoes the close-up look set in Init: the front hair comes back and the hair band goes.
    princess->Hair_FrontOnOff(true);
    if (auto* band = princess->spriteHairBand.Get()) UISetter::SetActive(band->gameObject(), false);
  }
  // The whole princess; at her arrival the companion, the reward, and from the
  // lobby the popup and the cheer (OnCheer), inside the chain EndInChain.
  EndContent({.session = "Skin_Ending", .position = kEndingPosition, .scale = kEndingScale}, hearts);
}

void MakeupScene_Stage_1::EndInChain() {
  // The wait and the call are bound to the stage; InvokeClearStage comes after "joy" has been
  // started and does not wait for it to finish.
  DelayStep(kChainEndPause, Bound([](MiniGameStage& stage) {
    stage.PlayPrincess("joy", false);
    stage.InvokeClearStage();
  }));
}

// Plays at a fixed place that goes with the ending pose, not at a position read from the princess.
void MakeupScene_Stage_1::OnCheer() { PlayEffect(kCheerEffectIndex, kCheerEffect); }

}  // namespace Game::Quilvara::Scripts::Makeup
