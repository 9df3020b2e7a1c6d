// The web page as the console's device: its canvas, its keys, its clock and Web Audio.
#pragma once

#include "device.h"

// The device of the page this program runs in, ready for StartConsole.
Device& OpenBrowser();
