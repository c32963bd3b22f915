# When cross compiling for Windows on Linux, test programs run under Wine through
# build/wine-run, which finds the Qt and MinGW runtime DLLs and keeps its Wine prefix in the
# build folder (KORVANE_WINEPREFIX names another one).
if(NOT (WIN32 AND CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX))
    return()
endif()

get_target_property(korvane_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(KORVANE_QT_BIN_DIR "${korvane_qt_core_dll}" DIRECTORY)
get_filename_component(KORVANE_QT_DIR "${KORVANE_QT_BIN_DIR}" DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE korvane_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(KORVANE_GCC_DLL_DIR "${korvane_libstdcxx}" DIRECTORY)
set(KORVANE_MINGW_DLL_DIRS "${KORVANE_QT_BIN_DIR}" "${KORVANE_GCC_DLL_DIR}"
    /usr/x86_64-w64-mingw32/lib)
set(KORVANE_MINGW_DLL_DIRS "${KORVANE_MINGW_DLL_DIRS}" CACHE INTERNAL "Where the DLLs are")

set(wine_path "")
foreach(dir ${KORVANE_MINGW_DLL_DIRS})
    string(REPLACE "/" "\\\\" dir "Z:${dir}")
    string(APPEND wine_path "${dir};")
endforeach()
set(KORVANE_WINE_PATH "${wine_path}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
