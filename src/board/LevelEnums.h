#pragma once
// The shared enumerations (eTypeLevel, eTypeElement) live in util/GameConfig.h.
#include "util/GameConfig.h"
