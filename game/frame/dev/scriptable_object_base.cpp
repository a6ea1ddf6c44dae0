/*
 * Both bodies are empty; the void cast marks the text unused.
 */
#include "game/frame/dev/scriptable_object_base.h"

void ScriptableObjectBase::Init(const std::string& json) { (void)json; }

void ScriptableObjectBase::SaveOnlyEditor() {}
