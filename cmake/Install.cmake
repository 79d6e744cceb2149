# What `cmake --install` lays out besides the programs (each program installs itself):
#   share/tiptoe/                       the resources, with the data and sounds the build made
#   share/applications/<id>.desktop     the menu entry
#   share/metainfo/<id>.metainfo.xml    the software-centre metadata
#   share/icons/hicolor/<N>x<N>/apps/   the icon (tools/icon)
#   share/man/                          the manual pages
#   share/doc/tiptoe/                   copyright and changes

# The build writes Resources/Data and Resources/Audio before anything installs.
install(DIRECTORY ${TIPTOE_ROOT}/Resources/ DESTINATION ${TIPTOE_INSTALL_DATADIR}
  PATTERN ".gitignore" EXCLUDE)

set(tiptoe_dist ${TIPTOE_ROOT}/dist)
set(tiptoe_generated ${CMAKE_BINARY_DIR}/dist)

configure_file(${tiptoe_dist}/tiptoe.desktop.in ${tiptoe_generated}/${TIPTOE_APP_ID}.desktop @ONLY)
configure_file(${tiptoe_dist}/tiptoe.metainfo.xml.in ${tiptoe_generated}/${TIPTOE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${tiptoe_generated}/${TIPTOE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${tiptoe_generated}/${TIPTOE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changes, compressed as Debian ships them (-n: no name or time inside, so
# builds repeat).
find_program(TIPTOE_GZIP gzip REQUIRED)
set(tiptoe_compressed)
function(tiptoe_compressed_file source destination)
  get_filename_component(name ${source} NAME)
  configure_file(${source} ${tiptoe_generated}/${name} @ONLY)
  add_custom_command(
    OUTPUT ${tiptoe_generated}/${name}.gz
    COMMAND ${TIPTOE_GZIP} -9nkf ${tiptoe_generated}/${name}
    DEPENDS ${tiptoe_generated}/${name}
    VERBATIM)
  set(tiptoe_compressed ${tiptoe_compressed} ${tiptoe_generated}/${name}.gz PARENT_SCOPE)
  install(FILES ${tiptoe_generated}/${name}.gz DESTINATION ${destination})
endfunction()
tiptoe_compressed_file(${tiptoe_dist}/man/tiptoe.6 ${CMAKE_INSTALL_MANDIR}/man6)
tiptoe_compressed_file(${tiptoe_dist}/man/tiptoe-save.1 ${CMAKE_INSTALL_MANDIR}/man1)
tiptoe_compressed_file(${tiptoe_dist}/man/tiptoe-import.1 ${CMAKE_INSTALL_MANDIR}/man1)
tiptoe_compressed_file(${tiptoe_dist}/changelog ${TIPTOE_INSTALL_DOCDIR})
add_custom_target(tiptoe_dist_files ALL DEPENDS ${tiptoe_compressed})
install(FILES ${tiptoe_dist}/copyright DESTINATION ${TIPTOE_INSTALL_DOCDIR})
