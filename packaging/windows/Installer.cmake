# The Windows packages: `cpack -G "NSIS;ZIP"` in the build folder makes
# korvane-<version>-win64.exe, an installer (Start menu entry, .kvb and .kvs opened by
# Korvane, an uninstaller that leaves the user's settings), and korvane-<version>-win64.zip,
# the same files to unpack anywhere.
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_NAME Korvane)
set(CPACK_PACKAGE_VENDOR Pelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME korvane-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Korvane)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Korvane)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and live simulator of small logic circuits")
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_PACKAGE_NAME Korvane)
set(CPACK_NSIS_DISPLAY_NAME Korvane)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLE ${CMAKE_CURRENT_LIST_DIR}/makensis-amd64)
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/korvane.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/korvane.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\korvane.exe)
set(CPACK_NSIS_URL_INFO_ABOUT ${KORVANE_HOME_URL})
set(CPACK_NSIS_MENU_LINKS bin/korvane.exe Korvane)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!include \\\"${CMAKE_CURRENT_LIST_DIR}/associate.nsh\\\"")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "!include \\\"${CMAKE_CURRENT_LIST_DIR}/unassociate.nsh\\\"")
include(CPack)
