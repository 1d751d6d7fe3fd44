// The manifest records sit with the settings facade that holds them
// (core/manifest.h); this name stays for code that includes it from here.
#pragma once

#include "core/manifest.h"
