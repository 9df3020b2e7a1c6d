// A console file that waits on a descriptor itself: the check must refuse it.
#include <poll.h>

#include "keyboard.h"
