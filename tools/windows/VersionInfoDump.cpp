// Prints a Windows file's version resource as Windows itself reads it
// (GetFileVersionInfo and VerQueryValue), one "key=value" line each:
//   FileVersion.numeric=a.b.c.d, ProductVersion.numeric=a.b.c.d,
//   FileType=n, FileOS=0xn, and every string of the first translation.
// Used by the Windows tests, under Wine, to read the module's resource back.
#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

namespace
{
    // The first call measures the UTF-8 size and the second fills the string. The explicit length
    // keeps any terminator out of the result. A zero length would make WideCharToMultiByte fail,
    // so it returns early.
    std::string toUtf8 (const wchar_t* text, size_t length)
    {
        if (length == 0)
            return {};

        const auto size = WideCharToMultiByte (CP_UTF8, 0, text, (int) length, nullptr, 0, nullptr, nullptr);
        std::string result ((size_t) size, '\0');
        WideCharToMultiByte (CP_UTF8, 0, text, (int) length, result.data(), size, nullptr, nullptr);
        return result;
    }

    void printVersion (const char* name, DWORD high, DWORD low)
    {
        std::printf ("%s.numeric=%lu.%lu.%lu.%lu\n", name,
                     (unsigned long) HIWORD (high), (unsigned long) LOWORD (high),
                     (unsigned long) HIWORD (low), (unsigned long) LOWORD (low));
    }
}  // namespace

int wmain (int argc, wchar_t** argv)
{
    // Plain "\n" line ends, so that the output compares as it is on Linux.
    _setmode (_fileno (stdout), _O_BINARY);

    // Any argument count other than one file exits with status 2.
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: version-info-dump FILE\n");
        return 2;
    }

    DWORD handle = 0;
    const auto size = GetFileVersionInfoSizeW (argv[1], &handle);

    if (size == 0)
    {
        std::fprintf (stderr, "no version resource (error %lu)\n", (unsigned long) GetLastError());
        return 1;
    }

    std::vector<unsigned char> data (size);

    if (! GetFileVersionInfoW (argv[1], 0, size, data.data()))
    {
        std::fprintf (stderr, "GetFileVersionInfo failed (error %lu)\n", (unsigned long) GetLastError());
        return 1;
    }

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;

    // The returned size is checked before any field of the fixed block is read.
    if (! VerQueryValueW (data.data(), L"\\", (void**) &fixed, &fixedSize) || fixedSize < sizeof (VS_FIXEDFILEINFO)
        || fixed->dwSignature != 0xfeef04bd)
    {
        std::fprintf (stderr, "no fixed file information\n");
        return 1;
    }

    printVersion ("FileVersion", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    printVersion ("ProductVersion", fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    std::printf ("FileType=%lu\nFileOS=0x%lx\n", (unsigned long) fixed->dwFileType, (unsigned long) fixed->dwFileOS);

    struct Translation
    {
        WORD language, codePage;
    };
    Translation* translations = nullptr;
    UINT translationsSize = 0;

    // A size of at least one entry guarantees translations[0] exists; any later entries are
    // ignored.
    if (! VerQueryValueW (data.data(), L"\\VarFileInfo\\Translation", (void**) &translations, &translationsSize)
        || translationsSize < sizeof (Translation))
    {
        std::fprintf (stderr, "no translation table\n");
        return 1;
    }

    // Language 0x0409 with code page 0x04b0 prints "040904b0". The string paths below use the same
    // form.
    std::printf ("Translation=%04x%04x\n", translations[0].language, translations[0].codePage);

    // A key the resource lacks is skipped without an error, so the output lists only the strings
    // present.
    for (const auto* key : { L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                             L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion" })
    {
        wchar_t path[128];
        swprintf (path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language, translations[0].codePage, key);

        wchar_t* value = nullptr;
        UINT length = 0;

        // The reported length counts the terminating zero.
        if (VerQueryValueW (data.data(), path, (void**) &value, &length) && value != nullptr)
            std::printf ("%s=%s\n", toUtf8 (key, wcslen (key)).c_str(), toUtf8 (value, wcsnlen (value, length)).c_str());
    }

    // Exit status 0 only once the fixed information and the translation table were both found.
    return 0;
}
