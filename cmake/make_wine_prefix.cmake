# Makes the Wine prefix PREFIX with WINE (once; later runs find it ready) and waits until
# Wine has finished setting it up. Run with cmake -P.
if(EXISTS "${PREFIX}/system.reg" AND EXISTS "${PREFIX}/user.reg")
    return()
endif()
set(ENV{WINEPREFIX} "${PREFIX}")
set(ENV{WINEDEBUG} "-all")
# No Mono or Gecko: nothing here needs .NET or an HTML engine, and their set-up would
# ask for a download.
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
execute_process(COMMAND "${WINE}" wineboot --init RESULT_VARIABLE boot)
execute_process(COMMAND "${WINESERVER}" --wait)
if(NOT boot EQUAL 0 OR NOT EXISTS "${PREFIX}/system.reg")
    file(REMOVE_RECURSE "${PREFIX}")
    message(FATAL_ERROR "Wine could not make its prefix in ${PREFIX}")
endif()
