// LoadBundleEditorOnly: loads asset packs in the authoring tools only; it has no
// behaviour in the app.
#pragma once

#include "engine/core/component.h"

class LoadBundleEditorOnly : public engine::Component {
 public:
  LoadBundleEditorOnly();
};
