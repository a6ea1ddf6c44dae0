/*
 * Registers the sample scene components with the engine's type registry, giving a name to the type
 * and to those of its fields and methods that are to be reachable by name. The chained Field and
 * Method calls pair a string with a member pointer. The compiler checks the pointer but not the
 * string, so a renamed C++ member still builds while its registered name stays as it was. Whatever
 * refers to a type or member by name depends on that text.
 */
#include "module/samples/register.h"

#include "engine/core/engine.h"
#include "engine/tween/scene_fields.h"
#include "module/samples/back_key_sample_scene.h"
#include "module/samples/focus_test1.h"
#include "module/samples/focus_test2.h"
#include "module/samples/input_sample_scene.h"
#include "module/samples/localize_sample_scene.h"
#include "module/samples/native_sample_scene.h"
#include "module/samples/popup_sample_scene.h"
#include "module/samples/sample_test_switcher.h"
#include "module/samples/server_sample_scene.h"
#include "module/samples/sound_sample_scene.h"

namespace Pavix::Module::Samples {

// Adds to the registry of the engine passed in, so a second engine needs its own call.
void RegisterSamplesTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // Makes a repeated call harmless to the registry. One type stands for the whole set, so it has
  // to stay registered in this function: without it the check would not stop a second round of Add
  // calls.
  if (types.Find(typeid(::SampleScene))) return;
  // The leading :: pins the class in the global namespace, apart from the SampleScene classes that
  // sit in the module's own namespaces.
  types.Add<::SampleScene>("SampleScene")
      .Field("btnWebView", &::SampleScene::btnWebView)
      .Field("btnSetPush", &::SampleScene::btnSetPush)
      .Field("btnInterstitial", &::SampleScene::btnInterstitial)
      .Field("btnPopup", &::SampleScene::btnPopup)
      .Field("btnYoutube", &::SampleScene::btnYoutube)
      .Field("btnWebAppView", &::SampleScene::btnWebAppView);

  using SoundSample = Sound::SampleScene;
  // The handler strings follow the C++ spelling exactly, including "OnStarEffect". Correcting one
  // string alone would break whatever looks the handler up under the present name.
  types.Add<SoundSample>("Pavix.Module.Sound.SampleScene")
      .Field("soundData", &SoundSample::soundData)
      .Field("testBgmKey", &SoundSample::testBgmKey)
      .Field("testNarrKey", &SoundSample::testNarrKey)
      .Field("testEffKey", &SoundSample::testEffKey)
      .Field("testUiKey", &SoundSample::testUiKey)
      .Field("testIntervalKey", &SoundSample::testIntervalKey)
      .Method("OnStartBGM", &SoundSample::OnStartBGM)
      .Method("OnStartNarr", &SoundSample::OnStartNarr)
      .Method("OnStarEffect", &SoundSample::OnStarEffect)
      .Method("OnStartUI", &SoundSample::OnStartUI)
      .Method("OnPlayEffectLoopWithInterval", &SoundSample::OnPlayEffectLoopWithInterval)
      .Method("OnStopEffectLoopWithInterval", &SoundSample::OnStopEffectLoopWithInterval)
      .Method("OnMuteBgm", &SoundSample::OnMuteBgm)
      .Method("OffMuteBgm", &SoundSample::OffMuteBgm)
      .Method("OnMuteNarr", &SoundSample::OnMuteNarr)
      .Method("OffMuteNarr", &SoundSample::OffMuteNarr)
      .Method("OnMuteEffect", &SoundSample::OnMuteEffect)
      .Method("OffMuteEffect", &SoundSample::OffMuteEffect)
      .Method("OnMuteUI", &SoundSample::OnMuteUI)
      .Method("OffMuteUI", &SoundSample::OffMuteUI)
      .Method("OnStopBgm", &SoundSample::OnStopBgm)
      .Method("OnStopNarr", &SoundSample::OnStopNarr)
      .Method("OnStopEffect", &SoundSample::OnStopEffect)
      .Method("OnStopUI", &SoundSample::OnStopUI);

  // Registers no method, so the paging routine cannot be reached by name through the registry and
  // has to be called from code.
  types.Add<Server::SampleScene>("Pavix.Module.Server.SampleScene")
      .Field("downloadImage", &Server::SampleScene::downloadImage)
      .Field("reqCount", &Server::SampleScene::reqCount);

  using ScreenEffect::FocusTest1;
  using ScreenEffect::FocusTest2;
  using ScreenEffect::SampleTest;
  // The using-declarations above shorten the C++ names only. These classes have distinct simple
  // names, so they are registered without the dotted namespace.
  types.Add<FocusTest1>("FocusTest1")
      .Field("focusTexture", &FocusTest1::focusTexture)
      .Field("focusInAnimationCurve", &FocusTest1::focusInAnimationCurve)
      .Field("focusOutAnimationCurve", &FocusTest1::focusOutAnimationCurve);
  types.Add<FocusTest2>("FocusTest2")
      .Field("wheelSpeed", &FocusTest2::wheelSpeed)
      .Field("texture2D", &FocusTest2::texture2D);
  // The current scene name, index and effect are public members too, but are left out because
  // Awake and Start work them out at run time. OnDropDownChanged is also absent, since Awake
  // attaches it in code.
  types.Add<SampleTest>("SampleTest")
      .Field("sampleSceneNames", &SampleTest::sampleSceneNames)
      .Field("dropdown", &SampleTest::dropdown)
      .Field("prevButton", &SampleTest::prevButton)
      .Field("nextButton", &SampleTest::nextButton)
      .Method("OnMoveToScene", &SampleTest::OnMoveToScene);

  using LocalizeSample = Localize::SampleScene;
  // The dotted name is needed here and for the Input and Popup samples below: they are all called
  // SampleScene, and the bare name is already taken by the global class.
  types.Add<LocalizeSample>("Pavix.Module.Localize.SampleScene")
      .Field("resultText", &LocalizeSample::resultText)
      .Field("inputFieldForString", &LocalizeSample::inputFieldForString)
      .Field("resultImage", &LocalizeSample::resultImage)
      .Field("inputFieldForTexture", &LocalizeSample::inputFieldForTexture)
      .Field("tempNextScene", &LocalizeSample::tempNextScene)
      .Method("LoadStringFromInputField", &LocalizeSample::LoadStringFromInputField)
      .Method("LoadTextureFromInputField", &LocalizeSample::LoadTextureFromInputField);

  using InputSample = Input::SampleScene;
  // Three fields and no handler, so nothing in this sample can be called by name through the
  // registry.
  types.Add<InputSample>("Pavix.Module.Input.SampleScene")
      .Field("rectInput", &InputSample::rectInput)
      .Field("polygonInput", &InputSample::polygonInput)
      .Field("movableInput", &InputSample::movableInput);

  using Core::BackKeySampleScene;
  // Lives in the Core namespace but has a simple name of its own, so it goes without the dotted
  // prefix.
  types.Add<BackKeySampleScene>("BackKeySampleScene")
      .Field("testPopups", &BackKeySampleScene::testPopups)
      .Field("popupCloseBtns", &BackKeySampleScene::popupCloseBtns)
      .Field("popupOpenBtns", &BackKeySampleScene::popupOpenBtns)
      .Method("OpenTestPopup", &BackKeySampleScene::OpenTestPopup)
      .Method("CloseTestPopup", &BackKeySampleScene::CloseTestPopup);

  using PopupSample = Popup::SampleScene;
  // The three callback lists are left out: they hold C++ functions that the component fills in
  // itself at creation. The button lists are registered, and their order matters because button i
  // runs entry i. OnClickToast is the one handler reachable by name, as the grouped buttons are
  // bound in code.
  types.Add<PopupSample>("Pavix.Module.Popup.SampleScene")
      .Field("isAutoHideTestButton", &PopupSample::isAutoHideTestButton)
      .Field("testUICanvas", &PopupSample::testUICanvas)
      .Field("adsTestSpr", &PopupSample::adsTestSpr)
      .Field("simpleTestButtons", &PopupSample::simpleTestButtons)
      .Field("extensionTestButtons", &PopupSample::extensionTestButtons)
      .Field("trackTestButtons", &PopupSample::trackTestButtons)
      .Method("OnClickToast", &PopupSample::OnClickToast);
}

}  // namespace Pavix::Module::Samples
