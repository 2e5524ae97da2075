#pragma once

// The sample loop works through a block in stretches of up to this many
// samples, each stage over the whole stretch before the next: long enough
// for each stage's loop to run fast, short enough for the working buffers to
// stay in the first-level cache.
inline constexpr int maxStretchLength = 128;
