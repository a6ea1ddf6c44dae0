/*
 * Holds only the defaulted constructor, defined outside the class.
 */
#include "game/frame/dev/player_prefs_editor.h"

PlayerPrefsEditor::PlayerPrefsEditor() = default;
