# Cross-compiles for Windows x86-64 with Debian's mingw-w64 toolchain.
#
# The -posix compilers give libstdc++ its full thread support (std::thread,
# std::mutex) through winpthread. Everything the modules link comes in
# statically (libgcc, libstdc++, winpthread, zlib, libpng, libjpeg), so the
# products need no DLL beyond the ones every Windows installation has.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZYRVANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${ZYRVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZYRVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${ZYRVANE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZYRVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# JUCE's CMake package is the build machine's own (Debian's juce-modules-source,
# with its Linux juceaide, which runs here to generate sources).
if(NOT JUCE_DIR)
    file(GLOB _zyrvane_juce_config LIST_DIRECTORIES false /usr/lib/*-linux-gnu/cmake/JUCE-*/JUCEConfig.cmake)
    if(_zyrvane_juce_config)
        list(GET _zyrvane_juce_config 0 _zyrvane_juce_config)
        get_filename_component(_zyrvane_juce_dir "${_zyrvane_juce_config}" DIRECTORY)
        set(JUCE_DIR "${_zyrvane_juce_dir}" CACHE PATH "JUCE's CMake package (the build machine's)" FORCE)
    endif()
endif()

# -static makes the linker take the archive of every library it can, so
# libgcc, libstdc++ and winpthread end up inside the module; the Windows system
# libraries are import libraries and still resolve to their DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# The static runtime archives carry debug information; Release modules ship
# without it.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT    "-s")
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")
