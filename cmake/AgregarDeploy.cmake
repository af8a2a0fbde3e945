# `cmake --install` on the Windows build gathers what an installation copies beside the
# host's executable: the plug-in, the two programs, the Qt DLLs and plug-ins they load,
# Qt's Portuguese translation, sqlite3.dll and the MinGW runtime.
if(NOT WIN32)
    return()
endif()

install(TARGETS agregarcarnes agregar agregar-host RUNTIME DESTINATION . LIBRARY DESTINATION .)
set(bin ${CMAKE_BINARY_DIR}/bin)
set(deployed_dlls)
foreach(module Core Gui Widgets Sql PrintSupport)
    list(APPEND deployed_dlls ${bin}/Qt6${module}.dll)
endforeach()
list(APPEND deployed_dlls ${bin}/sqlite3.dll ${bin}/libstdc++-6.dll ${bin}/libgcc_s_dw2-1.dll
     ${bin}/libwinpthread-1.dll)
install(FILES ${deployed_dlls} DESTINATION .)
foreach(folder platforms sqldrivers styles imageformats printsupport translations)
    if(EXISTS ${bin}/${folder})
        install(DIRECTORY ${bin}/${folder} DESTINATION .)
    endif()
endforeach()
