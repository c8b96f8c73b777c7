# The shipped Windows binaries (NodVxD.dll, DRELKUDP.dll, dlaunch.exe): the
# compilers of the win32 thread model. Those of the posix model link their
# thread runtime into every static C++ binary, and with it imports that the
# Windows 9x systems of the node device do not have. The win32 model's
# standard library has no std::thread or std::mutex: the shipped code uses
# Win32 threads and locks.
include(${CMAKE_CURRENT_LIST_DIR}/i686-w64-mingw32.cmake)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
