# The installed program is one self-contained folder laid out like the build folder: the
# host, data/ with the application library and its assets (the Cairo font among them),
# and on Windows Qt's libraries, plugins and translations beside the host.
#   cmake --install build --prefix DIR   makes the folder
#   cpack --config build/CPackConfig.cmake   (or the "package" target) makes a zip of it
install(TARGETS tessaro_lumora RUNTIME DESTINATION .)
install(TARGETS tessaro_app RUNTIME DESTINATION data LIBRARY DESTINATION data)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION data/assets)

if(WIN32)
    install(FILES "${CMAKE_SOURCE_DIR}/cmake/qt.conf" DESTINATION .)
    # The C++ runtime of MSVC beside the host (MinGW's is copied by windeployqt).
    set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
    include(InstallRequiredSystemLibraries)
    # windeployqt looks at the host and at the application library, which uses more of
    # Qt (Multimedia, SQL, SVG and the rest) and needs their plugins.
    set(TESSARO_QT_TRANSLATIONS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}")
    install(CODE "set(windeployqt \"$<TARGET_FILE:Qt6::windeployqt>\")
                  set(qt_translations \"${TESSARO_QT_TRANSLATIONS}\")")
    install(CODE [[
        set(root "${CMAKE_INSTALL_PREFIX}")
        foreach(binary "${root}/tessaro_lumora.exe" "${root}/data/tessaro_app.dll")
            execute_process(
                COMMAND "${windeployqt}" --release --dir "${root}" --plugindir "${root}/plugins"
                        --translations ar,en "${binary}"
                COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
        # Qt's own Arabic texts (dialog buttons and the like) are loaded by this name.
        file(INSTALL "${qt_translations}/qtbase_ar.qm" DESTINATION "${root}/translations")
    ]])
endif()

set(CPACK_PACKAGE_NAME "TESSARO_Lumora")
set(CPACK_PACKAGE_VENDOR "TESSARO")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
if(WIN32)
    set(CPACK_PACKAGE_FILE_NAME "TESSARO_Lumora-${PROJECT_VERSION}-windows-x64")
else()
    set(CPACK_PACKAGE_FILE_NAME "TESSARO_Lumora-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
endif()
include(CPack)
