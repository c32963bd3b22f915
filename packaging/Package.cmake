if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/windows/Installer.cmake)
    return()
endif()

# The Debian package: `cpack -G DEB` in the build folder (or the `package` target) makes
# korvane_<version>_<arch>.deb from the install rules, installed under /usr. Its run-time
# dependencies are found by dpkg-shlibdeps (dpkg-dev) from the linked libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VENDOR Pelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and live simulator of small logic circuits")
set(CPACK_PACKAGE_DESCRIPTION
    "Korvane is a desktop editor and live simulator of small combinational logic
circuits. Place input and output points and AND, OR, NOT and XOR gates, wire
them, switch the inputs on and off and watch the levels propagate. Circuits are
saved in a binary or a readable text format and can be exported as pictures.
The interface is in Russian.

korvane-cli runs the same core without a window: it prints truth tables,
simulates, converts documents and grades a circuit against a truth table.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Pelmora <korvane@pelmora.ru>")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KORVANE_HOME_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Folders root-owned and 0755, files 0644 or 0755, whatever the builder's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
