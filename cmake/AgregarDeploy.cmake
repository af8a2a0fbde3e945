# `cmake --install` on the Windows build gathers what an installation copies beside the
# host's executable: agregarcarnes.dll, the loader, and the folder agregarcarnes\ that
# holds everything else: the real library, the two programs, the Qt DLLs and plug-ins
# they load, Qt's Portuguese translation, sqlite3.dll and the MinGW runtime. The host's
# folder gains that one file and that one folder, and none of its own DLLs is replaced.
if(NOT WIN32)
    return()
endif()

install(TARGETS agregarcarnes_loader RUNTIME DESTINATION .)
# The programs live in the folder too: they need the Qt DLLs beside them.
install(TARGETS agregarcarnes agregar agregar-host RUNTIME DESTINATION agregarcarnes LIBRARY DESTINATION agregarcarnes)
set(bin ${CMAKE_BINARY_DIR}/bin)
set(deployed_dlls)
foreach(module Core Gui Widgets Sql PrintSupport)
    list(APPEND deployed_dlls ${bin}/Qt6${module}.dll)
endforeach()
list(APPEND deployed_dlls ${bin}/sqlite3.dll ${bin}/libstdc++-6.dll ${bin}/libgcc_s_dw2-1.dll
     ${bin}/libwinpthread-1.dll)
install(FILES ${deployed_dlls} DESTINATION agregarcarnes)
foreach(folder platforms sqldrivers styles imageformats printsupport translations)
    if(EXISTS ${bin}/${folder})
        install(DIRECTORY ${bin}/${folder} DESTINATION agregarcarnes)
    endif()
endforeach()
