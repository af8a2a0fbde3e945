# add_agregar_test(NAME [DRAWS_TEXT] SOURCES... LIBS ...): a Qt Test executable run on the
# offscreen platform, with its own installation settings file so tests never touch the
# user's. For Windows the tests run under the crossing emulator (wine), from bin/ where
# the Qt and MinGW DLLs are; there the off-screen platform has no fonts (an installation
# has only Windows' own), so a test that reads the text it drew (DRAWS_TEXT) runs on
# Windows' platform, which draws with the fonts Windows has.
function(add_agregar_test name)
    cmake_parse_arguments(ARG "DRAWS_TEXT" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    set(environment
        "AGREGAR_SETTINGS=${CMAKE_CURRENT_BINARY_DIR}/${name}.settings.conf"
        "AGREGAR_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
    if(WIN32)
        # Variables named QT_* do not reach a Windows program started by wine, and of Qt
        # Test's logs only TAP reaches ctest's pipe (the plain one goes to the Windows
        # debug log when stdout is no console); wine's ANSI code page follows LANG.
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/EmulatorPlatform.cpp)
        add_test(NAME ${name} COMMAND ${name} -o -,tap)
        if(ARG_DRAWS_TEXT)
            list(APPEND environment "AGREGAR_QPA_PLATFORM=windows")
        else()
            list(APPEND environment "AGREGAR_QPA_PLATFORM=offscreen")
        endif()
        list(APPEND environment "AGREGAR_LIB_DIR=${CMAKE_BINARY_DIR}/bin"
             "WINEDEBUG=-all" "LANG=pt_BR.UTF-8" "WINEPREFIX=${CMAKE_BINARY_DIR}/wine")
    else()
        add_test(NAME ${name} COMMAND ${name})
        # A process whose application object the library made keeps it until it ends, so
        # its font database is never torn down, and the process's own tear-down loses
        # fontconfig's parsed configuration: under LeakSanitizer that is fontconfig's, in
        # the tests and in the programs and hosts they start.
        list(APPEND environment "QT_QPA_PLATFORM=offscreen" "AGREGAR_LIB_DIR=${CMAKE_BINARY_DIR}/lib"
             "UBSAN_OPTIONS=print_stacktrace=1"
             "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/fontconfig.lsan.supp:print_suppressions=0")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
endfunction()
