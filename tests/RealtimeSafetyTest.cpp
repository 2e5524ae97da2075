// Proves that rendering allocates no memory, takes no lock and touches no
// memory the system has yet to back with a page. This binary replaces the
// global allocation functions and the pthread locking calls with counting
// versions; the counters only run on a thread while it is inside a guarded
// section (the processor's processBlock). Page faults are the kernel's count
// for the thread, read before and after.

#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <new>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>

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
    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }
    void* calloc (size_t n, size_t size)
    {
        noteAllocation();
        return __libc_calloc (n, size);
    }
    void* realloc (void* p, size_t size)
    {
        noteAllocation();
        return __libc_realloc (p, size);
    }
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

void* operator new (size_t size)
{
    noteAllocation();
    if (auto* p = __libc_malloc (size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[] (size_t size)
{
    noteAllocation();
    if (auto* p = __libc_malloc (size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new (size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return __libc_malloc (size ? size : 1);
}
void* operator new[] (size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return __libc_malloc (size ? size : 1);
}
void operator delete (void* p) noexcept { __libc_free (p); }
void operator delete[] (void* p) noexcept { __libc_free (p); }
void operator delete (void* p, size_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, size_t) noexcept { __libc_free (p); }

namespace
{
    struct Counts
    {
        int allocations;
        int locks;
        long pageFaults;
    };

    long pageFaultsSoFar()
    {
        rusage usage {};
        getrusage (RUSAGE_THREAD, &usage);
        return usage.ru_minflt + usage.ru_majflt;
    }

    Counts countDuring (const std::function<void()>& fn)
    {
        allocations = 0;
        locks = 0;
        const long faultsBefore = pageFaultsSoFar();
        {
            RealtimeSection section;
            fn();
        }
        return { allocations.load(), locks.load(), pageFaultsSoFar() - faultsBefore };
    }
}

TEST (RealtimeSafety, TheCountersSeeAllocationsLocksAndPageFaults)
{
    // Without this the test below could pass by counting nothing. The pages
    // of a fresh mapping are backed only when first written.
    constexpr size_t pages = 16, pageSize = 4096;
    auto* fresh = static_cast<char*> (mmap (nullptr, pages * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE (fresh, MAP_FAILED);

    const auto counts = countDuring ([fresh] {
        auto* p = new int (3);
        delete p;
        std::free (std::malloc (16));
        juce::CriticalSection cs;
        const juce::ScopedLock sl (cs);

        for (size_t page = 0; page < pages; ++page)
            fresh[page * pageSize] = 1;
    });

    munmap (fresh, pages * pageSize);
    EXPECT_EQ (counts.allocations, 2);
    EXPECT_GE (counts.locks, 1);
    EXPECT_GE (counts.pageFaults, (long) pages);
}

TEST (RealtimeSafety, ProcessBlockNeitherAllocatesNorLocksNorTouchesFreshMemory)
{
    // What the program has mapped so far (its code, the libraries, the test's
    // own data) is locked into memory first: the system may otherwise drop a
    // page nobody has used for a while and count its return against the
    // processor. Memory allocated from here on, the processor's own, is not
    // locked, so a page of it first written while rendering still counts.
    const bool mappedPagesLocked = mlockall (MCL_CURRENT) == 0;

    ZyrvaneAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    setPlain (processor, { { "o1rate", 6 }, { "o1depth", 0.5f }, { "amprelease", 0.05f }, { "ampsustain", 0.05f } });

    const juce::uint8 sysexBytes[] { 0x43, 0x10, 0x4c, 0x00, 0x00, 0x7e, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05 };
    // The host's buffers are its own and long in use; this one is written
    // once so that its pages are not counted against the processor.
    juce::AudioBuffer<float> buffer (2, 512);
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, 512);

    Counts total { 0, 0, 0 };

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
        total.pageFaults += counts.pageFaults;
    }

    EXPECT_EQ (total.allocations, 0);
    EXPECT_EQ (total.locks, 0);

    if (mappedPagesLocked)
    {
        munlockall();
        EXPECT_EQ (total.pageFaults, 0) << "the audio thread must only touch memory that preparing has made ready";
    }
    else
    {
        ADD_FAILURE() << "could not lock the mapped pages (mlockall: " << std::strerror (errno)
                      << "), so page faults cannot be told apart; run as root or raise RLIMIT_MEMLOCK";
    }
}
