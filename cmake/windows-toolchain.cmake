# Cross build for 64-bit Windows with Debian's mingw-w64, POSIX-threads variant (std::thread and
# std::mutex need it). The libraries built from source for this target live in out/windows-sdk.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)

set(VORLANE_WINDOWS_SDK "${CMAKE_CURRENT_LIST_DIR}/../out/windows-sdk" CACHE PATH "Folder of the Windows build's restored SDK and libraries")
set(CMAKE_FIND_ROOT_PATH /usr/${mingw} ${VORLANE_WINDOWS_SDK}/prefixo)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all wine)
