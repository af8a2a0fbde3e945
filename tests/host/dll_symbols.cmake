# cmake -DNM=... -DDLL=agregarcarnes.dll -P dll_symbols.cmake
# What ships to plants carries neither the stand-in's tools (demo data, db init) nor what
# only the tests use; the library's own classes show, so the symbol table was readable.
execute_process(COMMAND ${NM} -C ${DLL} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${NM} -C ${DLL} failed")
endif()
foreach(present agregar::TGlobal_Library agregar::standin::ConnectionSetup)
    string(FIND "${symbols}" "${present}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${DLL}: no symbol ${present}; is its symbol table there?")
    endif()
endforeach()
foreach(absent DemoData DemoRegistry DemoSales DatabaseCreator DbCommand createDatabase addLogin
        runDbCommand schemaDdl TaxIds qInitResources_standin ScriptedDialogs ModalDriver StandinFixture)
    string(FIND "${symbols}" "${absent}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${DLL} carries ${absent}")
    endif()
endforeach()
