# add_agregar_test(NAME SOURCES... LIBS ...): a Qt Test executable run on the offscreen
# platform, with its own installation settings file so tests never touch the user's.
function(add_agregar_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;AGREGAR_SETTINGS=${CMAKE_CURRENT_BINARY_DIR}/${name}.settings.conf;AGREGAR_BIN_DIR=${CMAKE_BINARY_DIR}/bin;AGREGAR_LIB_DIR=${CMAKE_BINARY_DIR}/lib;UBSAN_OPTIONS=print_stacktrace=1"
        TIMEOUT 600)
endfunction()
