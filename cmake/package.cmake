# The Debian package: `cpack -G DEB` in a build folder (scripts/package builds and checks it).

# The programs show VersionText; the package and the manual pages carry the project version.
file(STRINGS ${PROJECT_SOURCE_DIR}/twincull/run/version.h version_line REGEX "VersionText = \"V")
string(REGEX MATCH "\"V([0-9.]+)\"" version_text "${version_line}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "twincull/run/version.h says V${CMAKE_MATCH_1}, the project VERSION ${PROJECT_VERSION}")
endif()

# Whoever builds a package for others names themselves here.
set(TWINCULL_PACKAGE_CONTACT "Twincull maintainers <maintainers@twincull.example>"
    CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME twincull)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TWINCULL_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "duplicate file remover for bulletin board file areas")
set(CPACK_PACKAGE_DESCRIPTION
    "Twincull finds files that a bulletin board offers in more than one file area
(its FILES.BBS description lists), tests each pair (size, date, extension,
content, version numbers in the name) and removes, holds, renames or reports
the duplicates while keeping the description lists consistent. Areagrab turns
a Maximus configuration into the AREA lines Twincull reads, and Unnuke puts
back the files Twincull moved to its holding area. All three run in a
terminal on boards carried over from DOS as well as on boards made on Linux.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time dependencies (libc, libstdc++, libtinfo) come from the binaries themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
