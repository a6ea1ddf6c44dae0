// ScriptableObjectBase: the base of the game's data assets. `Init` fills one from
// its JSON text and `SaveOnlyEditor` writes it back in the authoring tools; both
// do nothing in the app, and no asset derives from it yet.
#pragma once

#include <string>

#include "engine/core/asset.h"

class ScriptableObjectBase : public engine::Asset {
 public:
  virtual void Init(const std::string& json);
  void SaveOnlyEditor();
};
