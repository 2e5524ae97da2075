#pragma once

// Baseline x86-64 always has SSE2. Where it is there, the four-at-a-time
// paths use it; elsewhere their one-at-a-time twins do all the work.
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZYRVANE_HAS_SSE2 1
#endif
