/*
 * Fills three lists of test actions and ties them to the buttons at the same positions in three
 * groups; a press then opens a popup through the manager or its extension, or destroys one. The
 * popups report back through callbacks that log what happened, wrapped by Bound so that they do
 * nothing once the scene component is gone. Awake must fill the lists before it binds the groups,
 * as a button with no entry yet would stay without an action. With auto-hide on, Update hides the
 * test canvas while a popup is open.
 */
#include "module/samples/popup_sample_scene.h"

#include <string>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "module/popup/e_type.h"
#include "module/popup/image4_button.h"
#include "module/popup/popup_extension.h"
#include "module/popup/popup_manager.h"
#include "module/popup/toast.h"

namespace Pavix::Module::Popup {

namespace {

PopupManager& Manager() { return *PopupManager::Instance(); }
PopupExtension& Ext() { return Manager().Extension(); }

// `fn` wrapped so that it runs only while `owner` lives.
template <class... Args>
std::function<void(Args...)> Bound(const engine::Ref<SampleScene>& owner,
                                   std::type_identity_t<std::function<void(Args...)>> fn) {
  // The owner is held as a Ref and tested at each call, so a callback that comes late does
  // nothing. The type_identity_t in the signature keeps fn out of template deduction: the caller
  // names Args, as in Bound<int>, and a plain lambda converts to the std::function.
  return [owner, fn = std::move(fn)](Args... args) {
    if (owner) fn(args...);
  };
}

PopupCallback Logs(const engine::Ref<SampleScene>& owner, std::string line) {
  return Bound<PopupBase*>(owner, [line](PopupBase*) { engine::Log(line); });
}

std::function<void()> LogsOnly(const engine::Ref<SampleScene>& owner, std::string line) {
  return Bound<>(owner, [line] { engine::Log(line); });
}

// Takes null, which the calls ending in OrNull can return, so callers need no check of their own.
void OnDestroyedLog(PopupBase* popup, const engine::Ref<SampleScene>& owner, std::string line) {
  if (popup) popup->onDestroyed.AddListener(LogsOnly(owner, std::move(line)));
}

// The index counts from 0 and the log from 1: index 4 logs "start : 5". The follow-up runs after
// the log line, and an empty one is skipped.
std::function<void(int)> StarLog(const engine::Ref<SampleScene>& owner, std::function<void()> then = {}) {
  return Bound<int>(owner, [then](int index) {
    engine::Log("start : " + std::to_string(index + 1));
    if (then) then();
  });
}

PopupCallback ReviewSent(const engine::Ref<SampleScene>& owner) {
  return Bound<PopupBase*>(owner, [](PopupBase* popup) {
    engine::Log("clicked button");
    engine::Log("send message : " + (popup ? popup->inputedText : std::string()));
  });
}

// Captions for the setting popup, in the order of the three callbacks passed after them.
const char* const kSettingTexts[] = {"좋아요", "개인정보", "동의취소"};

}  // namespace

void SampleScene::Awake() {
  EndrollDefaultFuntionEvents();
  EndrollExtensionFunctionEvents();
  EndrollTrackFunctioEvents();
  BindGroup(simpleTestButtons, simpleTestCallbackList);
  BindGroup(extensionTestButtons, extensionTestCallbackList);
  BindGroup(trackTestButtons, trackTestCallbackList);
}

void SampleScene::BindGroup(const std::vector<engine::Ref<engine::ui::Button>>& buttons,
                            const std::vector<std::function<void()>>& entries) {
  // An empty slot in the group still uses up its position. The simple list has ten entries, so a
  // group of twelve buttons would leave numbers 10 and 11, counted from 0, with a warning and no
  // action.
  for (size_t i = 0; i < buttons.size(); ++i) {
    engine::ui::Button* b = buttons[i].Get();
    if (!b) continue;
    if (i >= entries.size()) {
      engine::LogWarning("POPUP: sample button " + b->gameObject()->name() + " has no test entry");
      continue;
    }
    b->onClick.AddListener(entries[i], this);
  }
}

void SampleScene::Update() {
  if (!isAutoHideTestButton) return;
  engine::ui::Canvas* canvas = testUICanvas.Get();
  if (!canvas) return;
  engine::GameObject* go = canvas->gameObject();
  const bool open = Manager().ActiveCount() > 0;
  if (!open && !go->activeSelf()) go->SetActive(true);
  if (open && go->activeSelf()) go->SetActive(false);
}

void SampleScene::OpenSimple(int type, const char* handler) {
  engine::Ref<SampleScene> self(this);
  const std::string name = handler;
  PopupBase* popup = Manager().CreatePopup(static_cast<EType>(type), Logs(self, name + " onCreateed"), -1, false);
  if (!popup) return;
  popup->SetExitButton(Logs(self, "Click exit button"));
  OnDestroyedLog(popup, self, name + " onDestroyed");
  if (auto* images = dynamic_cast<Image4Button*>(popup)) {
    // onClickButton is a single function, not a listener list, so assigning it would drop a
    // handler already there. The old one is kept in before and runs first, then the click is
    // logged.
    auto before = images->onClickButton;
    images->onClickButton = [before, log = Bound<int>(self, [](int i) {
                               engine::Log("Clicked image button " + std::to_string(i));
                             })](int i) {
      if (before) before(i);
      log(i);
    };
  }
}

void SampleScene::EndrollDefaultFuntionEvents() {
  struct Entry { EType type; const char* handler; };
  // The order here is the order of simpleTestButtons: SimpleOneButton answers to position 0,
  // Image4Button to 8, and the destroy action added below to 9.
  static const Entry kEntries[] = {
      {EType::SimpleOneButton, "OnClickSimpleOneButton"}, {EType::Exception, "OnClickException"},
      {EType::Advertisement, "OnClickAdvertisement"},     {EType::ReviewStar, "OnClickReviewStar"},
      {EType::ReviewInput, "OnClickReviewInput"},         {EType::Kidslock, "OnClickKidslock"},
      {EType::Setting, "OnClickSetting"},                 {EType::Home, "OnClickHome"},
      {EType::Image4Button, "OnClickImage4Button"},
  };
  for (const Entry& e : kEntries)
    simpleTestCallbackList.push_back([this, e] { OpenSimple(static_cast<int>(e.type), e.handler); });
  simpleTestCallbackList.push_back([] { Manager().DestroyPopup(); });  // OnDestroyPopup
}

void SampleScene::EndrollExtensionFunctionEvents() {
  // Positions count here too: the eleven entries answer to extensionTestButtons in the order they
  // are pushed, so inserting one shifts those after it.
  std::vector<std::function<void()>>& list = extensionTestCallbackList;
  // OnClickExtensionInternetException, ...RPCException, ...ServiceException, ...Notification
  list.push_back([this] {
    Ext().CreateInternetExceptionOrNull("인터넷 연결 실패", "확인", Logs(engine::Ref<SampleScene>(this), "clicked button"));
  });
  list.push_back([this] {
    Ext().CreateRPCExceptionOrNull("RPC Error", "확인", Logs(engine::Ref<SampleScene>(this), "clicked button"));
  });
  list.push_back([this] {
    Ext().CreateServiceExceptionOrNull("서비스 에러", "확인", Logs(engine::Ref<SampleScene>(this), "clicked button"));
  });
  list.push_back([this] {
    Ext().CreateNotificationOrNull("공지입니다 \n첫번째 ---- \n두번째 ----", "확인",
                                   Logs(engine::Ref<SampleScene>(this), "clicked button"));
  });
  // OnClickExtensionAdvertisement
  list.push_back([this] {
    Ext().CreateAdvertisementOrNull(adsTestSpr, "팝업에 노출될 텍스트 내용", "앱 이동",
                                    Logs(engine::Ref<SampleScene>(this), "clicked button"));
  });
  // OnClickExtensionReviewStar, OnClickExtensionReviewInput
  list.push_back([this] { Ext().CreateReviewStarOrNull("리뷰 남겨 주실꺼죠?", StarLog(engine::Ref<SampleScene>(this))); });
  list.push_back([this] {
    Ext().CreateReviewInputOrNull("리뷰 남겨 써주실꺼죠?", "보내기", "내용입력", ReviewSent(engine::Ref<SampleScene>(this)));
  });
  // OnClickExtensionKidslock
  list.push_back([this] {
    engine::Ref<SampleScene> self(this);
    PopupBase* popup = Ext().CreateKidslockOrNull("부모님 확인 받으세요\n[{0} → {1} → {2}]", "노랑", "초록", "파랑",
                                                  Bound<PopupBase*>(self, [](PopupBase*) {
                                                    // Logged before the popup is destroyed, so it comes
                                                    // ahead of the "destroy" line.
                                                    engine::Log("success");
                                                    Manager().DestroyPopup();
                                                  }));
    OnDestroyedLog(popup, self, "destroy");
  });
  // OnClickExtensionSetting
  list.push_back([this] {
    engine::Ref<SampleScene> self(this);
    Ext().CreateSettingOrNull(kSettingTexts[0], kSettingTexts[1], kSettingTexts[2], Logs(self, "clicked button2"),
                              Logs(self, "clicked button3"), Logs(self, "clicked button4"));
  });
  // OnClickExtensionAppExit, OnClickExtensionHome
  list.push_back([this] { Ext().CreateAppExitOrNull("앱 나갈꺼야?1", "네", Logs(engine::Ref<SampleScene>(this), "clicked button")); });
  list.push_back([this] {
    Ext().CreateHomeOrNull("앱 나갈꺼야? 정말 나갈건가요?\n<size=20>(게임이 새로 시작돼요!)</size>", "", "응",
                           Logs(engine::Ref<SampleScene>(this), "clicked button"));
  });
}

void SampleScene::EndrollTrackFunctioEvents() { trackTestCallbackList.push_back([this] { OnClickSettingTrack0(); }); }

void SampleScene::OnClickSettingTrack0() {
  engine::Ref<SampleScene> self(this);
  auto simpleOnTrack0 = [self](const char* clicked) {
    // clicked is captured as a pointer, not as copied text, so callers must pass strings that
    // last, such as the literals below.
    return Bound<PopupBase*>(self, [self, clicked](PopupBase*) {
      engine::Log(clicked);
      PopupBase* popup = Manager().CreatePopup(EType::SimpleOneButton, Logs(self, "OnClickSimpleOneButton onCreateed"), 0, true);
      OnDestroyedLog(popup, self, "OnClickSimpleOneButton onDestroyed");
    });
  };
  // The first button leads through three steps: the press opens the star popup, and choosing a
  // star, say index 2, logs "start : 3" and opens the review input, whose button logs the text
  // typed in. Each step tests again that the scene component lives.
  PopupCallback like = Bound<PopupBase*>(self, [self](PopupBase*) {
    engine::Log("clicked 좋아요 button");
    Ext().CreateReviewStarOrNull("리뷰 남겨 주실꺼죠?", StarLog(self, [self] {
                                   PopupBase* review = Ext().CreateReviewInputOrNull(
                                       "리뷰 남겨 써주실꺼죠?", "보내기", "내용입력", ReviewSent(self), 0, true);
                                   OnDestroyedLog(review, self, "OnClickSimpleOneButton onDestroyed");
                                 }),
                                 0, false);
  });
  Ext().CreateSettingOrNull(kSettingTexts[0], kSettingTexts[1], kSettingTexts[2], like,
                            simpleOnTrack0("clicked 개인정보 button"), simpleOnTrack0("clicked 동의취소 button"), 0, true);
}

void SampleScene::OnClickToast() {
  static const char* const kTexts[] = {"타볼리 여름휴가에 오신 걸 진심으로 정말로 환영합니다아~~", "리뷰 감사합니다.",
                                       "타볼리 월드와 함께 라면~"};
  Toast* toast = Manager().CreateToast();
  if (!toast) return;
  toast->Build();
  // The texts have positions 0 to 2, so 3 has to be the excluded end of the range; adding a text
  // means raising it.
  toast->Show(kTexts[engine::Random::Range(0, 3)], nullptr);
}

}  // namespace Pavix::Module::Popup
