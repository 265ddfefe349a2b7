#include "cutting/lp/SolverHeap.h"

#include <cstdlib>  // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepHeapRoomForSolves()
{
#if defined(__GLIBC__)
    // Setting any of these turns off glibc's own adjustment of the first
    // two, so all three are set. Pages are only resident once used.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);   // the LPs' arrays from the heap, to be reused
    mallopt(M_TRIM_THRESHOLD, 16 << 20);  // and not handed back after each solve
    mallopt(M_TOP_PAD, 16 << 20);         // the heap grown in large steps
#endif
}
