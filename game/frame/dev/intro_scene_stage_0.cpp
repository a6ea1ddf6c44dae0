/*
 * Both bodies are empty, so neither call reports the stage cleared.
 */
#include "game/frame/dev/intro_scene_stage_0.h"

void IntroScene_Stage_0::Init() {}

void IntroScene_Stage_0::StartStep(int step) { (void)step; }
