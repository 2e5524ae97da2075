# Windows-only parts of the build (cross-compiled with mingw-w64, see
# cmake/mingw-w64-x86_64.cmake and tools/build-windows.sh).

enable_language(RC)

# On Windows JUCE links no image or compression library of its own. zlib is
# the mingw-w64 package's; libpng and libjpeg are built for this toolchain by
# tools/windows/build-deps.sh into ZYRVANE_WINDOWS_DEPS. The archives are named
# by path so that the linker cannot pick an import library for a DLL instead.
set(ZYRVANE_WINDOWS_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH
    "Prefix holding the Windows builds of libpng and libjpeg (tools/windows/build-deps.sh)")

set(_zyrvane_mingw_sysroot "/usr/x86_64-w64-mingw32")
foreach(_archive
        "${_zyrvane_mingw_sysroot}/lib/libz.a"
        "${ZYRVANE_WINDOWS_DEPS}/lib/libpng16.a"
        "${ZYRVANE_WINDOWS_DEPS}/lib/libjpeg.a")
    if(NOT EXISTS "${_archive}")
        message(FATAL_ERROR "Missing ${_archive}: install libz-mingw-w64-dev (tools/setup.sh) "
                            "and run tools/windows/build-deps.sh, or simply tools/build-windows.sh")
    endif()
endforeach()

add_library(zyrvane_windows_zlib STATIC IMPORTED)
set_target_properties(zyrvane_windows_zlib PROPERTIES
    IMPORTED_LOCATION "${_zyrvane_mingw_sysroot}/lib/libz.a")

add_library(zyrvane_windows_png STATIC IMPORTED)
set_target_properties(zyrvane_windows_png PROPERTIES
    IMPORTED_LOCATION "${ZYRVANE_WINDOWS_DEPS}/lib/libpng16.a"
    INTERFACE_LINK_LIBRARIES zyrvane_windows_zlib)

add_library(zyrvane_windows_jpeg STATIC IMPORTED)
set_target_properties(zyrvane_windows_jpeg PROPERTIES
    IMPORTED_LOCATION "${ZYRVANE_WINDOWS_DEPS}/lib/libjpeg.a")

# Every target that compiles JUCE's modules (the plug-in and the host) gets
# them through the modules themselves, as Debian's JUCE does on Linux.
target_include_directories(juce_graphics INTERFACE "${ZYRVANE_WINDOWS_DEPS}/include")
target_link_libraries(juce_graphics INTERFACE zyrvane_windows_png zyrvane_windows_jpeg)
target_link_libraries(juce_core INTERFACE zyrvane_windows_zlib)

# JUCE 7 has no DirectWrite code for MinGW and draws text through GDI there;
# saying so here spares a warning in every build.
target_compile_definitions(juce_graphics INTERFACE JUCE_USE_DIRECTWRITE=0)

# The module's Windows version resource. JUCE gives a VST3 module none; this one
# carries the module file's own version, which is not the plug-in version that
# the VST3 classes report.
target_sources(Zyrvane_VST3 PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../source/ModuleVersionInfo.rc")

if(ZYRVANE_BUILD_TOOLS)
    # Reads a file's version resource through the Windows API (for the tests).
    add_executable(zyrvane_version_info_dump "${CMAKE_CURRENT_LIST_DIR}/../tools/windows/VersionInfoDump.cpp")
    set_target_properties(zyrvane_version_info_dump PROPERTIES OUTPUT_NAME version-info-dump)
    target_compile_options(zyrvane_version_info_dump PRIVATE -municode)
    target_link_options(zyrvane_version_info_dump PRIVATE -municode)
    target_link_libraries(zyrvane_version_info_dump PRIVATE version)
endif()
