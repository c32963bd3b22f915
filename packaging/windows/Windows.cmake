# The Windows installation: the programs in bin\ with the Qt and MinGW DLLs they load beside
# them, the Qt plugins and Qt's Russian texts under bin\ (found through qt.conf), the example
# circuits, and the program's icon and version information built into korvane.exe.

# korvane.ico from the PNG icons, made when the build is configured.
set(KORVANE_ICO ${CMAKE_BINARY_DIR}/korvane.ico)
set(pngs)
foreach(size 16 32 48 64 128 256)
    list(APPEND pngs ${PROJECT_SOURCE_DIR}/resources/korvane-${size}.png)
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/make_ico.py
                        ${KORVANE_ICO} ${pngs} COMMAND_ERROR_IS_FATAL ANY)
set(KORVANE_RC_FILE korvane.exe)
configure_file(${CMAKE_CURRENT_LIST_DIR}/korvane.rc.in ${CMAKE_BINARY_DIR}/korvane.rc @ONLY)
target_sources(korvane PRIVATE ${CMAKE_BINARY_DIR}/korvane.rc)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples)

# Qt, found where the imported targets point.
get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin ${qt_core} DIRECTORY)
get_filename_component(qt_dir ${qt_bin} DIRECTORY)
install(FILES ${qt_bin}/Qt6Core.dll ${qt_bin}/Qt6Gui.dll ${qt_bin}/Qt6Widgets.dll
              ${qt_bin}/Qt6Svg.dll DESTINATION bin)
install(FILES ${qt_dir}/plugins/platforms/qwindows.dll DESTINATION bin/plugins/platforms)
install(FILES ${qt_dir}/plugins/styles/qwindowsvistastyle.dll DESTINATION bin/plugins/styles)
install(FILES ${qt_dir}/translations/qtbase_ru.qm DESTINATION bin/translations)
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix=.\nPlugins=plugins\nTranslations=translations\n")
install(FILES ${CMAKE_BINARY_DIR}/qt.conf DESTINATION bin)

# The MinGW runtime: C++ library, GCC support, threads, zlib.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll zlib1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
        find_file(path_${dll} ${dll} PATHS ${KORVANE_MINGW_DLL_DIRS} NO_DEFAULT_PATH
                  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        set(path ${path_${dll}})
    endif()
    install(FILES ${path} DESTINATION bin)
endforeach()
