#include "deeper_stack.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

// Out of line, so that its frame lies below its caller's. Where madvise cannot drop
// pages (a strict POSIX system has only posix_madvise, which may ignore it), keep them.
__attribute__((noinline)) void ReleaseDeeperStack() {
#ifdef MADV_DONTNEED
  // Far more than start-up reaches; madvise skips what is not mapped below the stack.
  constexpr uintptr_t Reach = 256 * 1024;
  const long size = sysconf(_SC_PAGESIZE);
  if (size <= 0) return;
  const auto page = static_cast<uintptr_t>(size);
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  const uintptr_t below = (here & ~(page - 1)) - page;  // a page kept for this call's own
  if (below <= Reach) return;
  madvise(reinterpret_cast<void*>(below - Reach), Reach, MADV_DONTNEED);
#endif
}
