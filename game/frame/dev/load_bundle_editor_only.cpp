/*
 * Defines the defaulted constructor outside the class and adds nothing else.
 */
#include "game/frame/dev/load_bundle_editor_only.h"

LoadBundleEditorOnly::LoadBundleEditorOnly() = default;
