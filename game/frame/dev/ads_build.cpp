/*
 * Gives the creation hook an empty body, so waking changes nothing.
 */
#include "game/frame/dev/ads_build.h"

void AdsBuild::Awake() {}
