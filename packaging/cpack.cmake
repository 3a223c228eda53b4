# The Debian package, made with `cpack -G DEB` in a build folder
# (scripts/package does it from a Release build without the tests).
# Debian's games layout under /usr: the binary in /usr/games, its data in
# /usr/share/games/mazecaster (see MAZECASTER_INSTALL_BINDIR and _DATADIR).

set(MAZECASTER_PACKAGE_MAINTAINER "The Mazecaster developers <maintainers@mazecaster.invalid>"
    CACHE STRING "The package's Maintainer field: a name and an e-mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mazecaster)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Mazecaster developers")
set(CPACK_PACKAGE_CONTACT ${MAZECASTER_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person maze game")
set(CPACK_PACKAGE_DESCRIPTION
  "Walk a maze drawn in perspective with textured walls and find the exit.
Ten levels, two sets of wall textures and collision with walls that can be
switched on. The game fills the screen, its picture scaled by whole
factors, or plays in a window.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MAZECASTER_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MAZECASTER_HOMEPAGE})
# The libraries the binary links, as dpkg-shlibdeps finds them, and the font
# the game draws its text in, which it finds through fontconfig by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-extra")

include(CPack)
