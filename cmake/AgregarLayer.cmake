# agregar_layer(TARGET FOLDER [SOURCES...] LINKS ...): a static library for one folder of
# src/. Its sources see, besides their own folder, only the folders of the layers it
# links: each layer publishes an include root that holds its own folder alone, so an
# include that runs upward (session including the stand-in, say) does not compile.
function(agregar_layer target folder)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()
