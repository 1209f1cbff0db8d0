# The Windows layer of the host on a Linux build machine: cross-built with MinGW-w64 and
# tested under Wine (tests/windows), as part of every build and every CTest run.
option(TESSARO_WINDOWS_CHECK "Cross-build the Windows layer with MinGW-w64 and test it under Wine" ON)
if(WIN32 OR NOT TESSARO_WINDOWS_CHECK)
    return()
endif()

find_program(TESSARO_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(TESSARO_WINDRES x86_64-w64-mingw32-windres)
# Debian's wine64 package keeps its loader out of PATH.
find_program(TESSARO_WINE64 NAMES wine64 wine PATHS /usr/lib/wine)
find_program(TESSARO_WINESERVER NAMES wineserver PATHS /usr/lib/wine)
if(NOT TESSARO_MINGW_CXX OR NOT TESSARO_WINDRES OR NOT TESSARO_WINE64 OR NOT TESSARO_WINESERVER)
    message(WARNING "MinGW-w64 or Wine is missing: the Windows layer is neither built nor tested "
                    "(Debian packages mingw-w64, g++-mingw-w64-x86-64-posix, wine64).")
    return()
endif()

include(ExternalProject)
ExternalProject_Add(tessaro_windows_check
    SOURCE_DIR "${CMAKE_SOURCE_DIR}/tests/windows"
    BINARY_DIR "${CMAKE_BINARY_DIR}/windows"
    CMAKE_ARGS
        "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake"
        -DCMAKE_BUILD_TYPE=Release
        "-DTESSARO_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
        "-DTESSARO_ICON_DIR=${TESSARO_ICON_DIR}"
        "-DTESSARO_QT_HEADERS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}"
    # The inner build is incremental; running it every time picks up source changes.
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    DEPENDS tessaro_icon_file)

# One Wine prefix per build folder, made by the first test run that needs it.
set(wine_prefix "${CMAKE_BINARY_DIR}/wine-prefix")
set(wine_environment "WINEPREFIX=${wine_prefix}" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml=")
add_test(NAME windows_wine_prefix
    COMMAND "${CMAKE_COMMAND}" "-DWINE=${TESSARO_WINE64}" "-DWINESERVER=${TESSARO_WINESERVER}"
            "-DPREFIX=${wine_prefix}" -P "${CMAKE_SOURCE_DIR}/cmake/make_wine_prefix.cmake")
set_tests_properties(windows_wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 600)

add_test(NAME windows_platform_tests
    COMMAND "${TESSARO_WINE64}" "${CMAKE_BINARY_DIR}/windows/windows_platform_tests.exe")
set_tests_properties(windows_platform_tests PROPERTIES
    FIXTURES_REQUIRED wine ENVIRONMENT "${wine_environment}" TIMEOUT 300)

# Wine's server would linger a few seconds after the last program; end it with the run.
# It may have gone already, which is fine.
add_test(NAME windows_wine_stop COMMAND sh -c "\"$0\" -k 2>/dev/null; exit 0" "${TESSARO_WINESERVER}")
set_tests_properties(windows_wine_stop PROPERTIES
    FIXTURES_CLEANUP wine ENVIRONMENT "${wine_environment}" TIMEOUT 60)
