// PlayerPrefsEditor: the authoring tools' utility over the preference store
// (listing and clearing keys there); it has no behaviour in the app.
#pragma once

#include "engine/core/component.h"

class PlayerPrefsEditor : public engine::Component {
 public:
  PlayerPrefsEditor();
};
