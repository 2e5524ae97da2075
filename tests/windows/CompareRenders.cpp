// Compares two renders of the command-line host (WAV files of 32-bit float
// samples) sample by sample:
//   compare-renders <a.wav> <b.wav> <max-difference>
// Passes (exit 0) when both have the same format and length, neither is
// silent, and no sample differs by more than max-difference. Prints the
// figures either way. Exit 1 on a failed comparison, 2 on unreadable input.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
    // One decoded file: the channel count and rate come from its fmt chunk, and the samples from
    // its first data chunk, frame after frame with the channels interleaved.
    struct FloatWav
    {
        int channels = 0;
        std::uint32_t sampleRate = 0;
        std::vector<float> samples;  // interleaved
    };

    // Builds an unsigned little-endian integer of 1 to 4 bytes, starting from the last byte so
    // that each earlier byte shifts in below it: bytes 0x10 0x27 with bytes 2 give 0x2710, which
    // is 10000.
    std::uint32_t readLE (const unsigned char* p, int bytes)
    {
        std::uint32_t value = 0;

        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | p[i];

        return value;
    }

    // Reads a RIFF/WAVE file whose samples are 32-bit IEEE floats (plain or
    // extensible format). Returns false with a message on anything else.
    bool readFloatWav (const char* path, FloatWav& wav, std::string& error)
    {
        std::ifstream in (path, std::ios::binary);
        // Reads the whole file into memory. A path that cannot be opened gives no bytes and so
        // fails the header check below.
        const std::vector<unsigned char> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());

        if (bytes.size() < 12 || std::memcmp (bytes.data(), "RIFF", 4) != 0 || std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
        {
            error = "not a RIFF/WAVE file";
            return false;
        }

        bool haveFormat = false;

        // Walks the chunks after the 12-byte RIFF header; each chunk is an ID, a 4-byte size and a
        // body. A tail shorter than a chunk header ends the walk.
        for (size_t pos = 12; pos + 8 <= bytes.size();)
        {
            const auto* chunk = bytes.data() + pos;
            const auto size = readLE (chunk + 4, 4);
            const auto* body = chunk + 8;

            if (pos + 8 + size > bytes.size())
            {
                error = "truncated chunk";
                return false;
            }

            // A fmt chunk shorter than 16 bytes is passed over like any unknown chunk.
            if (std::memcmp (chunk, "fmt ", 4) == 0 && size >= 16)
            {
                auto tag = readLE (body, 2);

                if (tag == 0xfffe && size >= 26)
                    tag = readLE (body + 24, 2);  // the extensible format's sub-format

                wav.channels = (int) readLE (body + 2, 2);
                wav.sampleRate = readLE (body + 4, 4);

                // Format tag 3 is IEEE float, and the bits-per-sample field at offset 14 must read
                // 32.
                if (tag != 3 || readLE (body + 14, 2) != 32 || wav.channels < 1)
                {
                    error = "samples are not 32-bit floats";
                    return false;
                }

                haveFormat = true;
            }
            else if (std::memcmp (chunk, "data", 4) == 0)
            {
                // The sample layout must be known before the samples, so a data chunk that comes
                // ahead of fmt is refused.
                if (! haveFormat)
                {
                    error = "data before format";
                    return false;
                }

                // Trailing bytes (1 to 3) that do not make a whole float are dropped. Reading
                // stops at the first data chunk, so any chunks after it are never looked at.
                wav.samples.resize (size / 4);
                std::memcpy (wav.samples.data(), body, wav.samples.size() * 4);  // little-endian, as on x86
                return true;
            }

            // A body of odd size carries a pad byte: a size of 17 moves on 8 + 17 + 1 = 26 bytes.
            pos += 8 + size + (size & 1);
        }

        error = "no data chunk";
        return false;
    }
}  // namespace

int main (int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf (stderr, "usage: compare-renders <a.wav> <b.wav> <max-difference>\n");
        return 2;
    }

    FloatWav a, b;
    std::string error;

    for (auto [path, wav] : { std::pair { argv[1], &a }, std::pair { argv[2], &b } })
    {
        if (! readFloatWav (path, *wav, error))
        {
            std::fprintf (stderr, "%s: %s\n", path, error.c_str());
            return 2;
        }
    }

    // Text that is not a number reads as 0, and a tolerance of 0 passes only renders that match
    // exactly.
    const double tolerance = std::atof (argv[3]);

    if (a.channels != b.channels || a.sampleRate != b.sampleRate || a.samples.size() != b.samples.size())
    {
        std::printf ("formats differ: %d ch %u Hz %zu samples, %d ch %u Hz %zu samples\n",
                     a.channels, a.sampleRate, a.samples.size(), b.channels, b.sampleRate, b.samples.size());
        return 1;
    }

    double peakA = 0.0, peakB = 0.0, maxDifference = 0.0, sumSquares = 0.0;
    size_t worst = 0;
    bool finite = true;

    for (size_t i = 0; i < a.samples.size(); ++i)
    {
        const double x = a.samples[i], y = b.samples[i];
        // fmax keeps the old peak when given NaN, and a NaN difference never exceeds
        // maxDifference. Only this flag therefore notices a NaN sample, or an infinity, whose
        // difference is NaN.
        finite = finite && std::isfinite (x) && std::isfinite (y);
        peakA = std::fmax (peakA, std::fabs (x));
        peakB = std::fmax (peakB, std::fabs (y));
        const double difference = std::fabs (x - y);
        sumSquares += difference * difference;

        if (difference > maxDifference)
        {
            maxDifference = difference;
            worst = i;
        }
    }

    // A successful read guarantees at least one channel, so the divisor is nonzero. The worst
    // sample's interleaved index splits into frame and channel: with 2 channels, index 7 is frame
    // 3, channel 1.
    const auto frames = a.samples.size() / (size_t) a.channels;
    std::printf ("%zu frames, %d channels, %u Hz; peaks %.6f and %.6f\n", frames, a.channels, a.sampleRate, peakA, peakB);
    // The RMS runs over every sample of every channel, and is 0 for an empty render.
    std::printf ("largest difference %.3g (frame %zu, channel %zu), RMS difference %.3g, tolerance %.3g\n",
                 maxDifference, worst / (size_t) a.channels, worst % (size_t) a.channels,
                 a.samples.empty() ? 0.0 : std::sqrt (sumSquares / (double) a.samples.size()), tolerance);

    // The figures are printed before any verdict, so a failing run still shows them. The checks
    // then go in order: non-finite samples, then silence, then the tolerance.
    if (! finite)
    {
        std::printf ("FAIL: a render holds a sample that is not a finite number\n");
        return 1;
    }

    // Two silent renders would match trivially.
    if (peakA < 1.0e-3 || peakB < 1.0e-3)
    {
        std::printf ("FAIL: a render is (nearly) silent\n");
        return 1;
    }

    // A difference exactly equal to the tolerance still passes.
    if (maxDifference > tolerance)
    {
        std::printf ("FAIL: the renders differ by more than the tolerance\n");
        return 1;
    }

    return 0;
}
