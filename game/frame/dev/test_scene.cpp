/*
 * Both hooks are empty, so frames pass without effect.
 */
#include "game/frame/dev/test_scene.h"

void TestScene::Start() {}

void TestScene::Update() {}
