# On Windows every program finds its DLLs beside itself, and Qt finds its plug-ins
# relative to Qt6Core.dll: the build's bin/ gets the Qt DLLs (with sqlite3.dll), the
# plug-in folders and the MinGW runtime, so that the programs and tests run from there as
# they would from an installation. agregar_windows_runtime_files lists them for the deploy.
if(NOT WIN32)
    return()
endif()

set(bin ${CMAKE_BINARY_DIR}/bin)
file(MAKE_DIRECTORY ${bin})
file(GLOB qt_dlls ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/*.dll)
set(runtime_files ${qt_dlls})
foreach(dll libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The MinGW runtime ${dll} was not found (${CMAKE_CXX_COMPILER})")
    endif()
    list(APPEND runtime_files ${path})
endforeach()
file(COPY ${runtime_files} DESTINATION ${bin})

set(plugin_folders platforms sqldrivers styles imageformats printsupport)
foreach(folder IN LISTS plugin_folders)
    set(source ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${folder})
    if(EXISTS ${source})
        file(COPY ${source} DESTINATION ${bin} FILES_MATCHING PATTERN "*.dll")
    endif()
endforeach()

# Qt's own texts in Portuguese (buttons, file and print dialogs), from the build
# machine's Qt translations.
find_file(AGREGAR_QT_TRANSLATION qtbase_pt_BR.qm
          PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(AGREGAR_QT_TRANSLATION)
    file(COPY ${AGREGAR_QT_TRANSLATION} DESTINATION ${bin}/translations)
endif()
