#pragma once

// The curve of every envelope segment: clamp(x, 0, 1) ^ exp(-1.6 * tension).
// Tension 0 is a straight line, positive tension moves fast first, negative
// tension starts slowly.
float envelopeShape (float x, float tension) noexcept;

struct EnvelopeSettings
{
    float delay = 0.0f;
    float attack = 0.0f;
    float hold = 0.0f;
    float decay = 0.0f;
    float sustainTime = 0.0f;
    float release = 0.0f;
    float tensionA = 0.0f;
    float tensionD = 0.0f;
    float tensionR = 0.0f;
};

// Level of an envelope for the current sample, after its clocks have advanced.
// `time` counts since the note-on; `postHoldTime` since the envelope entered
// its post-hold stages. Sets `postHold` once the key is up and delay, attack
// and hold have all passed. While the key is held the level stays at 1 after
// the attack; decay (to 0.55), sustain time (to 0.2) and release (to 0) run
// only after the note-off.
float envelopeLevel (const EnvelopeSettings& settings, bool gate,
                     float time, float postHoldTime, bool& postHold) noexcept;
