# The Windows binaries that ship are the same bytes whichever machine, folder or hour
# builds one commit: no link time stamp in the PE headers, and no build folder in the
# debug information or in __FILE__ (the last map that matches wins: the build folder may
# lie inside the source folder).
if(NOT WIN32)
    return()
endif()
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=/agregar>"
                    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=/agregar-build>")
add_link_options(-Wl,--no-insert-timestamp)
