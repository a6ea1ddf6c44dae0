// LobbyContentButton: one content of the lobby map (a mini-game's entrance).
//
// The lobby sets `onReleaseAction` at its creation; a release over the button's
// touch area (`userInput`'s touch collider, which the lobby tests itself) runs it.
// A lockable content is shut until bought: `SetOpen` reads the stored key
// "qv_content_open_{0}" ({0} the button object's name; 1 = bought) and shows the
// price tag while it is shut. `Buy` spends the price in hearts: one heart leaves
// the counter icon every 0.05 s (unscaled time) and flies to the tag; the counter
// counts down as they leave. When the last one lands the callback runs, then the
// hearts are stored, the content is stored open (saved) and the tag shrinks away.
// A price of 0 completes at once.
//
// The delayed calls are bound to this button and the flights are tweens of the
// flying hearts, so nothing runs once the scene is gone; a purchase cut short
// stores nothing. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/world_text.h"
#include "module/input/user_input.h"

namespace Game::Quilvara::Scripts::Lobby {

class LobbyContentButton : public engine::Component {
 public:
  using Action = std::function<void()>;

  Action onReleaseAction;
  std::string sceneName;
  bool open = true;
  engine::Ref<engine::GameObject> tag;
  engine::Ref<engine::ui::WorldText> text;
  engine::Ref<Pavix::Module::Input::UserInput> userInput;
  engine::Ref<engine::ui::WorldText> _textHeart;
  engine::Ref<engine::GameObject> objHeart;
  engine::Ref<engine::GameObject> prefabHeartEffect;  // may be absent
  engine::Ref<engine::GameObject> prefabHeart;
  const std::string key_content_open = "qv_content_open_{0}";

  static constexpr float kHeartInterval = 0.05f;
  static constexpr float kHeartFlight = 0.3f;

  // userInput = the UserInput of this object.
  void Awake() override;
  // Logs "LobbyContentButton Release" and runs onReleaseAction when set.
  void OnRelease();

  int price() const { return _price; }
  // Stores max(value, 0) and writes its figure into `text`.
  void SetPrice(int value);
  // open = the stored key is 1; the tag shows exactly while shut.
  void SetOpen();
  // The stored key of this content: "qv_content_open_" + the object's name.
  std::string OpenKey() const;
  // The purchase above; `callback` runs when the last heart lands.
  void Buy(Action callback);
  // A purchase is under way.
  bool IsBuying() const { return _buying; }

 private:
  void LaunchHeart(int i);
  void Land();
  void Complete();

  int _price = 0;
  int _heart = 0;
  int _landed = 0;
  bool _buying = false;
  Action _buyCallback;
};

}  // namespace Game::Quilvara::Scripts::Lobby
