# 32-bit Windows with Debian's MinGW-w64 (posix threads: Qt needs them), against the Qt
# for Windows SDK named by AGREGAR_QT_SDK (the unpacked folder). Debian's moc, rcc and
# uic serve as host tools: configure with -DQT_HOST_PATH=/usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
# try_compile projects re-read this file; they need the SDK's place too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES AGREGAR_QT_SDK)
if(NOT AGREGAR_QT_SDK AND DEFINED ENV{AGREGAR_QT_SDK})
    set(AGREGAR_QT_SDK $ENV{AGREGAR_QT_SDK})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32 ${AGREGAR_QT_SDK})
set(CMAKE_PREFIX_PATH ${AGREGAR_QT_SDK})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
