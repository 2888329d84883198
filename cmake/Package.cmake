# What a packager needs beyond `cmake --install`: the man page, the copyright and changelog
# Debian asks for, and the .deb itself (scripts/package drives it).
find_program(GZIP gzip REQUIRED)
set(MF_PACKAGE_DOC ${CMAKE_INSTALL_DATADIR}/doc/mirefang)
foreach(file mirefang.6 changelog)
  # gzip -n: no name or time stamp inside, so the package is the same from build to build.
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file}.gz
                     COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/data/${file} > ${CMAKE_BINARY_DIR}/${file}.gz
                     DEPENDS ${CMAKE_SOURCE_DIR}/data/${file})
endforeach()
add_custom_target(package_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/mirefang.6.gz ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/mirefang.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_SOURCE_DIR}/data/copyright DESTINATION ${MF_PACKAGE_DOC})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirefang)
set(CPACK_PACKAGE_VENDOR "The Mirefang developers")
set(CPACK_PACKAGE_CONTACT "The Mirefang developers <mirefang@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "steer a crocodile and eat every prey in time")
set(CPACK_PACKAGE_DESCRIPTION "A single-player low-poly 3D game: pick one of several crocodiles, choose one of
25 levels and hunt down every person and animal of the level before its timer
reaches zero. Plays with keyboard, mouse or a gamepad.")
set(CPACK_PACKAGE_FILE_NAME "mirefang_${PROJECT_VERSION}_amd64")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/mirefang/mirefang")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The panels' font is read from the system; SDL opens libGL itself (so no library
# dependency shows it); the GL drivers make the window work.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_INSTALL_DIRECTORY mirefang)
include(CPack)
