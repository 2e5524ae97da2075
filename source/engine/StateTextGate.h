#pragma once

// Decides, before the framework's XML parser sees a saved block, whether the
// parser can be handed its text. That parser loops forever, recurses without
// limit or reads past the end of its text on some inputs, so only a small
// well-formed XML subset on which it is known to behave gets through; the
// restore ignores every other block as unreadable.
//
// The block is read as getXmlFromBinary reads it: "VC2!", a 32-bit length,
// and the counted bytes up to the first zero byte. The check is one linear
// pass over those bytes and allocates nothing.
bool isSafeStateText (const void* data, int sizeInBytes) noexcept;
