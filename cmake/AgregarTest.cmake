# add_agregar_test(NAME SOURCES... LIBS ...): a Qt Test executable run on the offscreen
# platform, with its own installation settings file so tests never touch the user's.
# For Windows the tests run under the crossing emulator (wine), from bin/ where the Qt
# and MinGW DLLs are.
function(add_agregar_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    set(environment
        "AGREGAR_SETTINGS=${CMAKE_CURRENT_BINARY_DIR}/${name}.settings.conf"
        "AGREGAR_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
    if(WIN32)
        # Variables named QT_* do not reach a Windows program started by wine, and of Qt
        # Test's logs only TAP reaches ctest's pipe (the plain one goes to the Windows
        # debug log when stdout is no console); wine's ANSI code
        # page follows LANG. The off-screen platform draws with the build machine's
        # Liberation fonts, the metric twins of Arial and Times that Linux uses too.
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/EmulatorPlatform.cpp)
        target_link_libraries(${name} PRIVATE Qt6::Gui)
        add_test(NAME ${name} COMMAND ${name} -o -,tap)
        list(APPEND environment "AGREGAR_QPA_PLATFORM=offscreen"
             "AGREGAR_QPA_FONTDIR=/usr/share/fonts/truetype/liberation" "AGREGAR_LIB_DIR=${CMAKE_BINARY_DIR}/bin"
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
