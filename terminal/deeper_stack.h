// Give back the stack pages below the caller's, which start-up alone reached.
#pragma once

// Release the pages of the stack deeper than the caller's frame, less one page for
// this call: what they held is dead, and a later call that reaches them again gets
// zeroed pages. The terminfo loader reads its entry into a buffer of tens of KiB on
// the stack, which would otherwise count against the game's resident memory for ever.
void ReleaseDeeperStack();
