#include "core/app/Allocator.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void tuneAllocator()
{
#if defined(__GLIBC__)
    // A block of a megabyte or more (a page's text, a file read whole) gets a
    // mapping of its own, handed back to the system as soon as it is freed.
    // Left to itself, glibc raises this bound to the largest block freed so
    // far; from then on such blocks come from the heap, where freed ones stay
    // resident and the heap grows in steps, so that the memory of a page set,
    // and the time of a save, vary from one run to the next. Smaller blocks,
    // which the edit loops make and free by the thousand, stay in the heap.
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}
