// Pavix::Module::Localize::SampleScene: the localisation sample. `tempNextScene`
// is hidden at creation; at Start the language pack loads, and whatever the
// outcome the string table "text_sample" is read from it and `tempNextScene`
// shows. Two input fields look up a text by key and a sprite by name.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace Pavix::Module::Localize {

class SampleScene : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> resultText;
  engine::Ref<engine::ui::InputField> inputFieldForString;
  engine::Ref<engine::ui::Image> resultImage;
  engine::Ref<engine::ui::InputField> inputFieldForTexture;
  engine::Ref<engine::GameObject> tempNextScene;

  void Awake() override;
  void Start() override;

  void LoadStringFromInputField();
  void LoadTextureFromInputField();
};

}  // namespace Pavix::Module::Localize
