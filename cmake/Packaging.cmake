# The Debian package, made from the install rules: scripts/package builds it.
set(TIPTOE_MAINTAINER "The Tiptoe developers <tiptoe@users.noreply.github.com>"
  CACHE STRING "Maintainer named in the package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tiptoe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TIPTOE_MAINTAINER})
set(CPACK_PACKAGE_VENDOR "The Tiptoe developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stealth puzzle game: steer a spy past the guards to the stairs")
set(CPACK_PACKAGE_DESCRIPTION
  "In each level of Tiptoe you steer a spy through a small building guarded
by patrolling guards, each watching a cone of floor in front of them.
Switches fire traps that stun, drop or knock out the guards; keys open
doors, a uniform disguises the spy and item cards shrink it, make it
invisible or hand it a gun. Between levels you collect gold, open chests,
buy skins and upgrade skills.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TIPTOE_HOMEPAGE})
# The shared libraries the programs link (SDL2, Bullet, epoxy, stb, libzip, pugixml,
# the C++ runtime) are read off the binaries by dpkg-shlibdeps; the fonts are opened by path at run
# time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-font-awesome")
# The windowed game needs an OpenGL 3.3 driver; Mesa's covers any machine, a vendor's may be there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
# Control files with the owner and modes Debian's tools expect.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
