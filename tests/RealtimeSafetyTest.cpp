// Proves that rendering allocates no memory and takes no lock. This binary
// replaces the global allocation functions and the pthread locking calls with
// counting versions; the counters only run on a thread while it is inside a
// guarded section (the processor's processBlock).

#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <pthread.h>
#include <dlfcn.h>
#include <functional>

using juce::MidiMessage;

extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void __libc_free (void*);

namespace
{
    thread_local bool guarded = false;
    std::atomic<int> allocations { 0 };
    std::atomic<int> locks { 0 };

    void noteAllocation() noexcept
    {
        if (guarded)
            ++allocations;
    }

    struct RealtimeSection
    {
        RealtimeSection() noexcept { guarded = true; }
        ~RealtimeSection() { guarded = false; }
    };

    template <typename Fn>
    Fn realFunction (const char* name)
    {
        return reinterpret_cast<Fn> (dlsym (RTLD_NEXT, name));
    }
}

extern "C"
{
    void* malloc (size_t size) { noteAllocation(); return __libc_malloc (size); }
    void* calloc (size_t n, size_t size) { noteAllocation(); return __libc_calloc (n, size); }
    void* realloc (void* p, size_t size) { noteAllocation(); return __libc_realloc (p, size); }
    void free (void* p) { __libc_free (p); }

    int pthread_mutex_lock (pthread_mutex_t* m)
    {
        if (guarded) ++locks;
        static auto real = realFunction<int (*) (pthread_mutex_t*)> ("pthread_mutex_lock");
        return real (m);
    }

    int pthread_mutex_trylock (pthread_mutex_t* m)
    {
        if (guarded) ++locks;
        static auto real = realFunction<int (*) (pthread_mutex_t*)> ("pthread_mutex_trylock");
        return real (m);
    }

    int pthread_rwlock_rdlock (pthread_rwlock_t* l)
    {
        if (guarded) ++locks;
        static auto real = realFunction<int (*) (pthread_rwlock_t*)> ("pthread_rwlock_rdlock");
        return real (l);
    }

    int pthread_rwlock_wrlock (pthread_rwlock_t* l)
    {
        if (guarded) ++locks;
        static auto real = realFunction<int (*) (pthread_rwlock_t*)> ("pthread_rwlock_wrlock");
        return real (l);
    }
}

void* operator new (size_t size) { noteAllocation(); if (auto* p = __libc_malloc (size ? size : 1)) return p; throw std::bad_alloc(); }
void* operator new[] (size_t size) { noteAllocation(); if (auto* p = __libc_malloc (size ? size : 1)) return p; throw std::bad_alloc(); }
void* operator new (size_t size, const std::nothrow_t&) noexcept { noteAllocation(); return __libc_malloc (size ? size : 1); }
void* operator new[] (size_t size, const std::nothrow_t&) noexcept { noteAllocation(); return __libc_malloc (size ? size : 1); }
void operator delete (void* p) noexcept { __libc_free (p); }
void operator delete[] (void* p) noexcept { __libc_free (p); }
void operator delete (void* p, size_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, size_t) noexcept { __libc_free (p); }

namespace
{
    struct Counts { int allocations; int locks; };

    Counts countDuring (const std::function<void()>& fn)
    {
        allocations = 0;
        locks = 0;
        {
            RealtimeSection section;
            fn();
        }
        return { allocations.load(), locks.load() };
    }
}

TEST (RealtimeSafety, TheCountersSeeAllocationsAndLocks)
{
    // Without this the test below could pass by counting nothing.
    const auto counts = countDuring ([]
    {
        auto* p = new int (3);
        delete p;
        std::free (std::malloc (16));
        juce::CriticalSection cs;
        const juce::ScopedLock sl (cs);
    });

    EXPECT_EQ (counts.allocations, 2);
    EXPECT_GE (counts.locks, 1);
}

TEST (RealtimeSafety, ProcessBlockNeitherAllocatesNorLocks)
{
    ZyrvaneAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    setPlain (processor, { { "o1rate", 6 }, { "o1depth", 0.5f }, { "amprelease", 0.05f }, { "ampsustain", 0.05f } });

    const juce::uint8 sysexBytes[] { 0x43, 0x10, 0x4c, 0x00, 0x00, 0x7e, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05 };
    juce::AudioBuffer<float> buffer (2, 512);
    Counts total { 0, 0 };

    for (int block = 0; block < 400; ++block)
    {
        // Notes start, pile up beyond eight voices (stealing) and end; long
        // system-exclusive messages and controllers arrive among them.
        juce::MidiBuffer midi;
        const int note = 40 + (block * 7) % 40;
        if (block % 3 == 0)
            for (int n = 0; n < 3; ++n)
                midi.addEvent (MidiMessage::noteOn (1 + block % 16, note + n * 4, (juce::uint8) 100), n * 100);
        if (block % 5 == 0)
            midi.addEvent (MidiMessage::noteOff (1, 40 + ((block - 5) * 7) % 40), 300);
        if (block % 11 == 0)
            midi.addEvent (MidiMessage::allNotesOff (1), 10);
        midi.addEvent (MidiMessage::createSysExMessage (sysexBytes, (int) sizeof (sysexBytes)), 20);
        midi.addEvent (MidiMessage::controllerEvent (1, 1, block % 128), 30);

        const int numSamples = block % 7 == 0 ? 17 : 512;
        buffer.setSize (2, numSamples, false, false, true);

        const auto counts = countDuring ([&] { processor.processBlock (buffer, midi); });
        total.allocations += counts.allocations;
        total.locks += counts.locks;
    }

    EXPECT_EQ (total.allocations, 0);
    EXPECT_EQ (total.locks, 0);
}
