/*
 * Renders the synth one sample at a time, from parameters read out of a processor's store. process
 * clears the buffer, applies the block's MIDI to the eight voices and reads every parameter once.
 * It then sets up the filters and the delay. For each sample it sums the active voices, scales the
 * sum by the voice count, runs the optional distortion and cabinet voicing and the feedback delay,
 * and writes the master-scaled output. A second pass then filters the finished block, and the
 * reverb runs over it in place. Voice, filter, delay and reverb state carry over between blocks,
 * and prepare must run first to set the sample rate and size the DSP objects.
 */
#include "ReferenceEngine.h"

#include <algorithm>
#include <cmath>

namespace reference
{
    namespace
    {
        constexpr float twoPi = 6.2831855f;

        float read (const juce::AudioProcessorValueTreeState& parameters, const char* id)
        {
            // Loads the parameter's current plain value from the store, so the ID is expected to
            // exist there.
            return parameters.getRawParameterValue (juce::StringRef (id))->load();
        }

        bool readSwitch (const juce::AudioProcessorValueTreeState& parameters, const char* id)
        {
            // A switch counts as on above 0.5, so a toggle stored as 0 or 1 reads as false or
            // true.
            return read (parameters, id) > 0.5f;
        }

        //==============================================================================
        // Voices

        struct Oscillator
        {
            // pitchOffset takes the detune parameter in semitones, which renderVoices adds to the
            // vibrato and pitch-envelope offsets before exp2 (offset / 12).
            float level, pan, pitchOffset, vibratoRate, vibratoDepth;
            // 0 selects a sine, 1 a square, and any other value a rising ramp, as wave maps them.
            int waveform;
        };

        struct Envelope
        {
            // sustainTime is a duration, not a level: it is how long the post-hold stage takes to
            // fall from 0.55 to 0.2.
            float delay, attack, hold, decay, sustainTime, release, tensionA, tensionD, tensionR;
        };

        struct VoiceValues
        {
            std::array<Oscillator, 3> oscillators;
            Envelope amp, pitch;
            // Semitones added to every oscillator when the pitch envelope is at level 1.
            float pitchDepth;
        };

        struct OscillatorIds
        {
            const char *level, *pan, *detune, *rate, *depth, *wave;
        };

        // Row k holds oscillator k's IDs in the order of the Oscillator fields, so the brace list
        // in readVoiceValues fills them in step.
        constexpr OscillatorIds oscillatorIds[3] {
            { "o1level", "o1pan", "o1detune", "o1rate", "o1depth", "o1wave" },
            { "o2level", "o2pan", "o2detune", "o2rate", "o2depth", "o2wave" },
            { "o3level", "o3pan", "o3detune", "o3rate", "o3depth", "o3wave" },
        };

        struct EnvelopeIds
        {
            const char *delay, *attack, *hold, *decay, *sustain, *release, *tensionA, *tensionD, *tensionR;
        };

        // The field order matches Envelope, so readEnvelope's brace list fills delay through
        // tensionR in step.
        constexpr EnvelopeIds ampIds { "ampdelay", "ampattack", "amphold", "ampdecay", "ampsustain",
                                       "amprelease", "amptensionA", "amptensionD", "amptensionR" };
        constexpr EnvelopeIds pitchIds { "pitchdelay", "pitchattack", "pitchhold", "pitchdecay", "pitchsustain",
                                         "pitchrelease", "pitchtensionA", "pitchtensionD", "pitchtensionR" };

        Envelope readEnvelope (const juce::AudioProcessorValueTreeState& p, const EnvelopeIds& ids)
        {
            return { read (p, ids.delay), read (p, ids.attack), read (p, ids.hold), read (p, ids.decay), read (p, ids.sustain),
                     read (p, ids.release), read (p, ids.tensionA), read (p, ids.tensionD), read (p, ids.tensionR) };
        }

        VoiceValues readVoiceValues (const juce::AudioProcessorValueTreeState& p)
        {
            VoiceValues v {};

            for (size_t k = 0; k < 3; ++k)
            {
                const auto& ids = oscillatorIds[k];
                // The wave choice is truncated to int, so a stored 1.0 selects the square.
                v.oscillators[k] = { read (p, ids.level), read (p, ids.pan), read (p, ids.detune),
                                     read (p, ids.rate), read (p, ids.depth), static_cast<int> (read (p, ids.wave)) };
            }

            v.amp = readEnvelope (p, ampIds);
            v.pitch = readEnvelope (p, pitchIds);
            v.pitchDepth = read (p, "pitchdepth");
            return v;
        }

        float envelopeShape (float x, float tension)
        {
            // Bends a 0..1 ramp by raising it to exp (-1.6 * tension). Tension 0 gives exponent 1,
            // a straight line. Tension 0.9 gives about 0.24, so x = 0.5 maps to about 0.85. A
            // negative tension gives an exponent above 1 and a slow start. Clamping x first makes
            // an overrun stage end exactly at its target.
            return std::pow (std::clamp (x, 0.0f, 1.0f), std::exp (-1.6f * tension));
        }

        // t counts from note start, and p counts from the sample after postHold latched; postHold
        // stays set for the rest of the note. While held, the level is 0 through the delay, rises
        // during the attack, then stays at 1. Once released, it falls from 1 to 0.55 over the
        // decay, from 0.55 to 0.2 over sustainTime, then from 0.2 to 0 over the release.
        float envelopeLevel (const Envelope& s, bool gate, float t, float p, bool& postHold)
        {
            // A gate dropped early keeps the attack or hold level until t passes delay + attack +
            // hold.
            if (! gate && ! postHold && t >= s.delay + s.attack + s.hold)
                postHold = true;

            if (postHold)
            {
                // p is never negative, so a zero decay fails this test and is skipped without
                // dividing by zero; a zero sustainTime or a zero attack below is skipped the same
                // way.
                if (p < s.decay)
                    return 1.0f - 0.45f * envelopeShape (p / s.decay, s.tensionD);

                // With decay 0, sustainTime 0.589 and tension 0, at p = 0.3 the level is 0.55 -
                // 0.35 * (0.3 / 0.589), about 0.372.
                if (p - s.decay < s.sustainTime)
                    return 0.55f - (0.55f - 0.2f) * envelopeShape ((p - s.decay) / s.sustainTime, s.tensionD);

                // The 0.001 s floor keeps the divisor positive. Past the end of the release the
                // shape clamps to 1 and the level is exactly 0, which lets renderVoices retire the
                // voice.
                return (1.0f - envelopeShape ((p - s.decay - s.sustainTime) / std::max (s.release, 0.001f), s.tensionR)) * 0.2f;
            }

            if (t < s.delay)
                return 0.0f;

            if (t - s.delay < s.attack)
                return envelopeShape ((t - s.delay) / s.attack, s.tensionA);

            return 1.0f;
        }

        // Phases are kept in [0, 1); they only grow, so one below 1 is its own fraction.
        float wrap (float phase)
        {
            return phase < 1.0f ? phase : phase - std::floor (phase);
        }

        float wave (int waveform, float x)
        {
            if (waveform == 0)
                return std::sin (twoPi * x);

            // +1 for the first half-cycle and -1 for the second.
            if (waveform == 1)
                return x < 0.5f ? 1.0f : -1.0f;

            // Runs from -1 at phase 0 up to just under 1.
            return 2.0f * x - 1.0f;
        }

        struct Sum
        {
            float left = 0.0f, right = 0.0f;
            int count = 0;
        };

        // Advances every active voice by one sample and returns the stereo sum and the number of
        // voices that sounded. It is called once per output sample.
        Sum renderVoices (std::array<Voice, 8>& voices, const VoiceValues& values, float sr)
        {
            Sum sum;
            const float dt = 1.0f / sr;

            // The vibrato phase increments are the same for every voice, so they are computed once
            // per call.
            std::array<float, 3> vibratoStep {};
            for (size_t k = 0; k < 3; ++k)
                vibratoStep[k] = values.oscillators[k].vibratoRate / sr;

            for (auto& voice : voices)
            {
                if (! voice.active)
                    continue;

                voice.frequency = voice.targetFrequency;
                ++sum.count;

                // Time advances before the envelopes are read, so the first sample after a note
                // starts sees t = dt, not 0.
                voice.ampTime += dt;
                voice.pitchTime += dt;

                // The post-hold clock runs only once postHold was already set, so the sample that
                // latches it sees p = 0 and starts the decay at 1.
                if (voice.ampPostHold)
                    voice.ampPostHoldTime += dt;

                if (voice.pitchPostHold)
                    voice.pitchPostHoldTime += dt;

                // A new pitch or sample rate resets the cached offsets to NaN, which forces each
                // oscillator's step to be recomputed below.
                if (voice.frequency != voice.cachedFrequency || sr != voice.cachedSampleRate)
                {
                    voice.cachedFrequency = voice.frequency;
                    voice.cachedSampleRate = sr;
                    voice.cachedOffset.fill (Voice::nan);
                }

                voice.ampLevel = envelopeLevel (values.amp, voice.gate, voice.ampTime, voice.ampPostHoldTime, voice.ampPostHold);
                voice.pitchLevel = envelopeLevel (values.pitch, voice.gate, voice.pitchTime, voice.pitchPostHoldTime, voice.pitchPostHold);

                for (size_t k = 0; k < 3; ++k)
                {
                    const auto& osc = values.oscillators[k];

                    voice.vibratoPhase[k] = wrap (voice.vibratoPhase[k] + vibratoStep[k]);

                    // A depth of 0 adds exactly 0, so its sine is not needed.
                    const float vibrato = osc.vibratoDepth != 0.0f ? osc.vibratoDepth * std::sin (twoPi * voice.vibratoPhase[k]) : 0.0f;
                    // The offset is in semitones: vibrato, plus detune, plus the pitch envelope
                    // scaled by pitchDepth.
                    const float offset = vibrato + osc.pitchOffset + values.pitchDepth * voice.pitchLevel;

                    if (offset != voice.cachedOffset[k])
                    {
                        voice.cachedOffset[k] = offset;
                        // With an offset of 12, a frequency of 220 Hz and sr 44100, the step is 2
                        // * 220 / 44100, about 0.00998 cycles per sample.
                        voice.cachedPhaseStep[k] = std::exp2 (offset / 12.0f) * voice.frequency / sr;
                    }

                    voice.oscPhase[k] = wrap (voice.oscPhase[k] + voice.cachedPhaseStep[k]);

                    // A silent oscillator adds exactly 0; its phase still runs.
                    if (osc.level == 0.0f)
                        continue;

                    const float s = osc.level * wave (osc.waveform, voice.oscPhase[k]) * voice.ampLevel;
                    // Pan -1 gives a left gain of 1.45 and a right gain of 0.55; pan 0 gives 1 on
                    // each side.
                    sum.left += s * (1.0f - 0.45f * osc.pan);
                    sum.right += s * (1.0f + 0.45f * osc.pan);
                }

                // A released voice ends once its amp level falls below 1e-5. This includes a note
                // released during its delay stage, where the level is 0.
                if (! voice.gate && voice.ampLevel < 0.00001f)
                    voice.active = false;
            }

            return sum;
        }

        //==============================================================================
        // MIDI

        void startNote (std::array<Voice, 8>& voices, int note)
        {
            // The first inactive voice is used; when every voice is busy, voice 0 is taken over.
            auto* chosen = &voices[0];

            for (auto& v : voices)
                if (! v.active)
                {
                    chosen = &v;
                    break;
                }

            // Equal-tempered pitch with note 69 at 440 Hz: note 57 gives 220 Hz and note 81 gives
            // 880 Hz.
            const auto f = static_cast<float> (440.0 * std::pow (2.0, (note - 69) / 12.0));
            auto& v = *chosen;
            // Oscillator phases restart at 0, but vibrato phases carry over from the voice's
            // previous note.
            v.oscPhase = { 0.0f, 0.0f, 0.0f };
            v.frequency = v.targetFrequency = f;
            v.noteNumber = note;
            v.gate = v.active = true;
            v.ampLevel = v.pitchLevel = 0.0f;
            v.ampTime = v.pitchTime = 0.0f;
            v.ampPostHoldTime = v.pitchPostHoldTime = 0.0f;
            v.ampPostHold = v.pitchPostHold = false;
        }

        void applyMidi (std::array<Voice, 8>& voices, const juce::MidiBuffer& midi)
        {
            for (const auto m : midi)
            {
                if (m.numBytes < 3)
                    continue;

                // The channel nibble is masked off, so notes on every channel act alike.
                const int kind = m.data[0] & 0xf0;
                const int note = m.data[1];

                // A note-on with velocity 0 counts as a note-off. A note-off releases every voice
                // holding that note number, including voices already released.
                if (kind == 0x90 && m.data[2] != 0)
                    startNote (voices, note);
                else if (kind == 0x80 || kind == 0x90)
                    for (auto& v : voices)
                        if (v.noteNumber == note)
                            v.gate = false;
            }
        }

        //==============================================================================
        // Effects

        float tanhSingle (float x)
        {
            const float magnitude = std::fabs (x);

            // Below 2^-12, tanh (x) equals x to float precision; above 10, the result rounds to
            // ±1.
            if (magnitude < 0x1p-12f)
                return x;

            if (magnitude > 10.0f)
                return std::copysign (1.0f, x);

            // In double, e^(2x) stays finite for |x| up to 10, and tanh = (e^(2x) - 1) / (e^(2x) +
            // 1).
            const double e = std::exp (2.0 * static_cast<double> (x));
            return static_cast<float> ((e - 1.0) / (e + 1.0));
        }

        float cabinetBlend (float distorted, float low, float band, float high, float cab)
        {
            const float voiced = 0.58f * tanhSingle ((6.0f * cab + 1.0f) * low)
                               + 1.38f * band
                               + 0.17f * tanhSingle ((5.0f * cab + 1.0f) * high);
            // Crossfades by cab: cab 0 returns the distorted sample unchanged, and cab 1 returns
            // the voiced mix. In that mix the low band is driven by 7 and the high band by 6
            // before tanh.
            return distorted + (voiced - distorted) * cab;
        }
    }

    //==============================================================================
    ReferenceEngine::ReferenceEngine() = default;

    void ReferenceEngine::prepare (double sampleRate, int maximumBlockSize)
    {
        currentSampleRate = sampleRate;
        // Every voice returns to its defaults, which silences notes from before.
        voices = {};

        // Each filter is prepared for one channel, so left and right need their own instances; a
        // negative block size becomes 0.
        const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) juce::jmax (0, maximumBlockSize), 1 };
        using Type = juce::dsp::StateVariableTPTFilterType;

        for (auto [filter, type] : { std::pair { &lowPassLeft, Type::lowpass }, std::pair { &lowPassRight, Type::lowpass },
                                     std::pair { &highPassLeft, Type::highpass }, std::pair { &highPassRight, Type::highpass },
                                     std::pair { &cabBandLeft, Type::bandpass }, std::pair { &cabBandRight, Type::bandpass },
                                     std::pair { &cabLowLeft, Type::lowpass }, std::pair { &cabLowRight, Type::lowpass },
                                     std::pair { &cabHighLeft, Type::highpass }, std::pair { &cabHighRight, Type::highpass } })
        {
            filter->prepare (spec);
            filter->setType (type);
        }

        delayLineLeft.prepare (spec);
        delayLineRight.prepare (spec);
        delayToneLeft.prepare (spec);
        delayToneRight.prepare (spec);
        delayToneLeft.setType (Type::lowpass);
        delayToneRight.setType (Type::lowpass);

        reverb.prepare (spec);
        reverb.reset();
    }

    void ReferenceEngine::process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi,
                                   const juce::AudioProcessorValueTreeState& p)
    {
        juce::ScopedNoDenormals noDenormals;

        buffer.clear();
        // MIDI is applied before the parameters are read, so a note started here renders with this
        // block's settings.
        applyMidi (voices, midi);

        // Each parameter is read once per block, so a change inside a block takes effect at the
        // next one.
        const auto voiceValues = readVoiceValues (p);
        const float master = read (p, "master");
        const float drive = read (p, "drive");
        const float feedback = read (p, "feedback");
        const float delayMix = read (p, "delay");
        const float cab = read (p, "cab");
        const float distWet = read (p, "distwet");
        const float filterWet = read (p, "filterwet");
        const bool distortionOn = readSwitch (p, "diston");
        const bool delayOn = readSwitch (p, "delayon");
        const bool reverbOn = readSwitch (p, "revon");
        const bool filterOn = readSwitch (p, "filteron");

        const auto sr = static_cast<float> (currentSampleRate);

        // Cutoffs are kept below half the sample rate, where the filters stay stable.
        const auto setCutoff = [sr] (Filter& f, float hz) { f.setCutoffFrequency (std::min (hz, 0.49f * sr)); };
        setCutoff (lowPassLeft, read (p, "lpf"));
        setCutoff (lowPassRight, read (p, "lpf"));
        setCutoff (highPassLeft, read (p, "hpf"));
        setCutoff (highPassRight, read (p, "hpf"));
        lowPassLeft.setResonance (read (p, "res"));
        lowPassRight.setResonance (read (p, "res"));
        setCutoff (cabBandLeft, 780.0f);
        setCutoff (cabBandRight, 780.0f);
        cabBandLeft.setResonance (0.72f);
        cabBandRight.setResonance (0.72f);
        setCutoff (cabLowLeft, 175.0f);
        setCutoff (cabLowRight, 175.0f);
        setCutoff (cabHighLeft, 1850.0f);
        setCutoff (cabHighRight, 1850.0f);
        // The delay time in seconds becomes samples, clamped to the 96000-sample lines: 0.436 s at
        // 44100 Hz gives about 19228 samples.
        delayLineLeft.setDelay (juce::jlimit (0.0f, 96000.0f, sr * read (p, "delaytime")));
        delayLineRight.setDelay (juce::jlimit (0.0f, 96000.0f, sr * read (p, "delaytime")));
        // Cutoff 0 gives 20000 Hz and 1 gives 200 Hz; 0.758 gives about 4992 Hz.
        const float tone = 20000.0f - 19800.0f * read (p, "cutoff");
        setCutoff (delayToneLeft, tone);
        setCutoff (delayToneRight, tone);

        // Drive maps to a gain of 1 to 9, and dividing by tanh (gain) makes an input of 1 come out
        // at 1. At drive 0 the factor is 1 / tanh (1), about 1.313.
        const float driveFactor = 8.0f * drive + 1.0f;
        const float inverseTanhDrive = 1.0f / tanhSingle (driveFactor);

        const int numSamples = buffer.getNumSamples();
        // A missing channel gets a null pointer and is skipped below, so a mono buffer takes only
        // the left signal.
        float* left = buffer.getNumChannels() > 0 ? buffer.getWritePointer (0) : nullptr;
        float* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto sum = renderVoices (voices, voiceValues, sr);
            // The gain falls with the square root of the voice count: one voice gets 0.34 and four
            // get 0.17. max with 1 keeps a silent sample from dividing by zero.
            const float gain = 0.34f / std::sqrt (static_cast<float> (std::max (sum.count, 1)));
            float l = sum.left * gain;
            float r = sum.right * gain;

            if (distortionOn)
            {
                const float dl = l + (tanhSingle (driveFactor * l) * inverseTanhDrive - l) * distWet;
                const float dr = r + (tanhSingle (driveFactor * r) * inverseTanhDrive - r) * distWet;
                // The three cabinet filters each take the distorted signal in parallel, and they
                // advance only while distortion is on.
                const float lowL = cabLowLeft.processSample (0, dl);
                const float lowR = cabLowRight.processSample (0, dr);
                const float highL = cabHighLeft.processSample (0, dl);
                const float highR = cabHighRight.processSample (0, dr);
                const float bandL = cabBandLeft.processSample (0, dl);
                const float bandR = cabBandRight.processSample (0, dr);
                l = cabinetBlend (dl, lowL, bandL, highL, cab);
                r = cabinetBlend (dr, lowR, bandR, highR, cab);
            }

            // The echo is read before the new sample is written, and it is fed back through the
            // tone low-pass, scaled by feedback. The line runs even while delayOn is false, so
            // switching the delay on plays echoes already built up.
            const float echoLeft = delayToneLeft.processSample (0, delayLineLeft.popSample (0));
            const float echoRight = delayToneRight.processSample (0, delayLineRight.popSample (0));
            delayLineLeft.pushSample (0, echoLeft * feedback + l);
            delayLineRight.pushSample (0, echoRight * feedback + r);

            if (delayOn)
            {
                l = l + delayMix * echoLeft;
                r = r + delayMix * echoRight;
            }

            if (left != nullptr)
                left[i] = l * master;

            if (right != nullptr)
                right[i] = r * master;
        }

        // This second pass works on the written, master-scaled block; the high-pass feeding the
        // low-pass keeps the band between hpf and lpf.
        if (filterOn)
        {
            const auto filterAndBlend = [filterWet] (float x, Filter& highPass, Filter& lowPass) {
                const float y = lowPass.processSample (0, highPass.processSample (0, x));
                // filterWet 0 returns x unchanged, and 1 returns the filtered y.
                return (y - x) * filterWet + x;
            };

            for (int i = 0; i < numSamples; ++i)
            {
                if (left != nullptr)
                    left[i] = filterAndBlend (left[i], highPassLeft, lowPassLeft);

                if (right != nullptr)
                    right[i] = filterAndBlend (right[i], highPassRight, lowPassRight);
            }
        }

        if (reverbOn)
        {
            const float time = read (p, "revtime");
            const float size = read (p, "revsize");
            const float wet = read (p, "revwet");

            // Size and time combine into one room size. With size 0.8 and time 4.4 it is 0.536 +
            // (4.35 / 4.95) * 0.28, about 0.782, which is then clamped to the range 0.08 to 0.92.
            const float room = (0.52f * size + 0.12f) + ((time - 0.05f) / 4.95f) * 0.28f;
            juce::Reverb::Parameters parameters;
            parameters.roomSize = room < 0.08f ? 0.08f : std::min (0.92f, room);
            parameters.damping = 0.42f;
            parameters.wetLevel = 0.34f * wet;
            // Dry stays at 1, so only the wet level follows revwet, up to 0.34.
            parameters.dryLevel = 1.0f;
            parameters.width = 1.0f;
            parameters.freezeMode = 0.0f;
            reverb.setParameters (parameters);

            if (buffer.getNumChannels() > 0)
            {
                juce::dsp::AudioBlock<float> block (buffer);
                // The reverb replaces the block in place, after the filter pass.
                reverb.process (juce::dsp::ProcessContextReplacing<float> (block));
            }
        }
    }
}
