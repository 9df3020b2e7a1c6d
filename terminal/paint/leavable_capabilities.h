// What of an entry the game may use: a setting only where the entry also says how
// to leave it, in a string that is sent whole, so that every way out gives the
// terminal back as it was. Entries other systems ship (or a user writes) may lack
// rmacs, give an rmacs equal to smacs or one with parameter codes, or a reset too long
// to be sent.
#pragma once

#include "terminfo_capabilities.h"

// Give `caps` without the line set unless smacs and rmacs are both sent whole and differ,
// and neither they nor enacs hold parameter codes; without bold, reverse and colours
// unless a reset (sgr0, else sgr) is sent whole; without op when it is too long.
Capabilities WithLeavableSettings(const Capabilities& caps);
