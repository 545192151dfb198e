# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (posix
# threads flavour), tested under Wine.
#
#   prefix=$(scripts/mingw-deps.sh | tail -n1)
#   cmake -S . -B build-mingw -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#         -DCFQ_MINGW_PREFIX="$prefix"
#
# CFQ_MINGW_PREFIX is the folder scripts/mingw-deps.sh fills with the Windows
# builds of pugixml, libzip, libxlsxwriter and GoogleTest; it may also come
# from the environment variable of the same name. CFQ_MINGW_QT, likewise, is
# the folder scripts/mingw-qt.sh fills with Qt for Windows (the whole
# configurator; scripts/package-windows.sh); without it the build holds no
# windows (-DCFQ_WITH_QT=OFF).
#
# CMake reads this file several times (once per configure and once more for
# every try_compile project), so everything below must give the same result
# when repeated.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CFQ_MINGW_TRIPLE x86_64-w64-mingw32)
set(CFQ_MINGW_SYSROOT /usr/${CFQ_MINGW_TRIPLE})

# The -posix compilers use winpthreads, which std::thread and std::mutex need;
# the -win32 ones would leave them out.
set(CMAKE_C_COMPILER ${CFQ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CFQ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CFQ_MINGW_TRIPLE}-windres)

# The prefixes come from -D on the first configure or from the environment;
# they are kept in the cache so a later reconfigure without them still finds
# the libraries. try_compile projects get them through
# CMAKE_TRY_COMPILE_PLATFORM_VARIABLES and, as a fallback, through the
# environment variables, which this process hands on to them.
foreach(_cfq_prefix CFQ_MINGW_PREFIX CFQ_MINGW_QT)
  if(NOT ${_cfq_prefix} AND DEFINED ENV{${_cfq_prefix}})
    set(${_cfq_prefix} "$ENV{${_cfq_prefix}}" CACHE PATH "Folder with MinGW builds of libraries")
  endif()
  if(${_cfq_prefix})
    set(ENV{${_cfq_prefix}} "${${_cfq_prefix}}")
  endif()
  # list(FIND) rather than IN_LIST: the libraries' own projects ask for old
  # CMake versions, where IN_LIST is not an operator yet.
  list(FIND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ${_cfq_prefix} _cfq_index)
  if(_cfq_index EQUAL -1)
    list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ${_cfq_prefix})
  endif()
endforeach()
unset(_cfq_index)
unset(_cfq_prefix)

# Headers, libraries and CMake packages only from the MinGW sysroot and the
# prefix, never the Linux ones in /usr; build tools (moc, pkg-config, ...) are
# the host's.
set(CMAKE_FIND_ROOT_PATH ${CFQ_MINGW_SYSROOT})
foreach(_cfq_prefix IN ITEMS "${CFQ_MINGW_PREFIX}" "${CFQ_MINGW_QT}")
  if(_cfq_prefix)
    list(APPEND CMAKE_FIND_ROOT_PATH "${_cfq_prefix}")
  endif()
endforeach()
unset(_cfq_prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's pkg-config reads only the Windows .pc files: PKG_CONFIG_LIBDIR
# replaces its Linux search path, and a PKG_CONFIG_PATH left in the shell
# would put Linux .pc files in front of them. The .pc files hold absolute
# paths already, so no sysroot is prepended.
set(_cfq_pkg_config_dirs ${CFQ_MINGW_SYSROOT}/lib/pkgconfig)
if(CFQ_MINGW_PREFIX)
  list(PREPEND _cfq_pkg_config_dirs "${CFQ_MINGW_PREFIX}/lib/pkgconfig")
endif()
string(REPLACE ";" ":" _cfq_pkg_config_dirs "${_cfq_pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${_cfq_pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
unset(_cfq_pkg_config_dirs)

# Programs link the MinGW runtime (libgcc, libstdc++, winpthread) and every
# library statically, so an .exe starts under Wine or on a bare Windows
# machine without any DLL next to it. The sysroot has zlib both as DLL import
# library and as static library; FindZLIB is told to take the static one.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(ZLIB_USE_STATIC_LIBS ON)

# Built .exe files run through Wine: tests via ctest, test discovery, try_run.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)

# GCC 12's libstdc++ for MinGW warns -Wrestrict on std::string concatenation at
# -O2 where nothing overlaps (GCC bug 105329); the Linux build of the same code
# is silent.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
