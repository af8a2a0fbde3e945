# cmake -DOBJDUMP=... -DDLL=agregarcarnes.dll -P dll_imports.cmake
# The DLL that goes into the host's folder imports Windows' own DLLs alone: kernel32.dll,
# nothing of the C runtime, the MinGW runtime, Qt or sqlite3.dll, which another DLL of the
# same name in the host's folder could stand in for.
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
set(imports)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^DLL Name: " "" name "${line}")
    string(TOLOWER "${name}" name)
    list(APPEND imports "${name}")
endforeach()
list(REMOVE_DUPLICATES imports)
list(SORT imports)
if(NOT imports STREQUAL "kernel32.dll")
    message(FATAL_ERROR "${DLL} imports '${imports}', not kernel32.dll alone")
endif()
message(STATUS "${DLL}: imports ${imports}")
