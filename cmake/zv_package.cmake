# The Debian package zelkova-vovudi_<version>_amd64.deb (cpack -G DEB in a
# Release build configured with the prefix /usr; scripts/package does both).
# Its library dependencies are found by dpkg-shlibdeps; the commands the
# interactive program calls at run time are recommended, not required, so that
# a server installs the command line with --no-install-recommends: xdg-open
# hands help documents and the finished video to the desktop, and mpv plays
# the finished video.

# The native package's changelog and copyright, which Debian expects in
# /usr/share/doc/<package>.
string(TIMESTAMP zv_package_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ZV_MAINTAINER "Zelkova Vovudi maintainers <maintainers@users.noreply.c-seed-5226ad7b.example>")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog
  @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/debian/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog)
# Every file the package holds beyond the program, its module and its data.
add_custom_target(zv_package_files ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz
  ${ZV_MAN_PAGE_GZ})
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz ${PROJECT_SOURCE_DIR}/cmake/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zelkova-vovudi)
# The sample plans for the common jobs, and the Slurm array script.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/doc/plans/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zelkova-vovudi/plans
  FILES_MATCHING PATTERN "*.toml")
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/slurm/zelkova-array.sh
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zelkova-vovudi/slurm)

# cpack and "make install" build only what scripts/package builds, not the
# tests and benchmarks too.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelkova-vovudi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZV_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZV_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, mpv")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "follow one object through a video to stabilize it or apply effects")
set(CPACK_PACKAGE_DESCRIPTION "Zelkova Vovudi follows one object through a video and uses the track to
stabilize the video around the object, to lay an image over it, or to
pixelate, magnify, emphasize or colorize it. It also stabilizes camera shake
by a reference area or by zoom and rotation detection, and has a still-frame
filter workshop.

It writes per-frame position files, a frame-server script and a result video
into the directory of the chosen video.")
include(CPack)
