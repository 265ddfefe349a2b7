# Installation as a desktop program, and the Debian package CPack makes of it:
# the three programs, the menu entries and their icons, the MIME type of
# Tilsa Shop's job files, the manual pages, the README and the Debian
# copyright and changelog.
include(GNUInstallDirs)

set(TILSA_APP_ID io.github.tilsa.Tilsa)
set(TILSA_SHOP_APP_ID io.github.tilsa.TilsaShop)
set(TILSA_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS tilsa tilsa-plan tilsa-shop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TILSA_PACKAGING_DIR}/${TILSA_APP_ID}.desktop ${TILSA_PACKAGING_DIR}/${TILSA_SHOP_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TILSA_PACKAGING_DIR}/tilsa.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TILSA_APP_ID}.svg)
install(FILES ${TILSA_PACKAGING_DIR}/tilsa.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${TILSA_APP_ID}.png)
install(FILES ${TILSA_PACKAGING_DIR}/tilsa-shop.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TILSA_SHOP_APP_ID}.svg)
install(FILES ${TILSA_PACKAGING_DIR}/tilsa-shop.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${TILSA_SHOP_APP_ID}.png)
# Debian's shared-mime-info rebuilds its database when a package adds here.
install(FILES ${TILSA_PACKAGING_DIR}/${TILSA_SHOP_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# Debian wants manual pages and changelogs compressed, reproducibly (-n: no
# name or time stamp in the header).
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(source IN ITEMS ${CMAKE_SOURCE_DIR}/man/tilsa.1 ${CMAKE_SOURCE_DIR}/man/tilsa-plan.1 ${CMAKE_SOURCE_DIR}/man/tilsa-shop.1
                        ${TILSA_PACKAGING_DIR}/changelog)
  get_filename_component(name ${source} NAME)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
    COMMAND ${GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${output})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/tilsa.1.gz ${CMAKE_CURRENT_BINARY_DIR}/packaging/tilsa-plan.1.gz
              ${CMAKE_CURRENT_BINARY_DIR}/packaging/tilsa-shop.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${TILSA_PACKAGING_DIR}/copyright ${CMAKE_SOURCE_DIR}/docs/tilsa-job.schema.json
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tilsa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tilsa developers <tilsa@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cut planning for workshops")
# The summary is the synopsis; these lines follow it, indented by CPack.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Tilsa plans how to cut stock bars for a workshop's cut list."
  "Type or load a cut list (part number, material, length, quantity), set"
  "the stock lengths, pack the pieces into bars and print a PDF cut report"
  "with a scaled diagram of every bar and a summary of the parts."
  "."
  "tilsa is the small desktop window. tilsa-plan plans cut lists from CSV files"
  "with several stock lengths, the offcuts on the rack and the saw's kerf,"
  "finds plans with the fewest bars and proves them optimal where it can,"
  "and writes them as PDF, JSON or CSV."
  "."
  "tilsa-shop (Tilsa Shop in the menu) is tilsa-plan in a window: jobs"
  "saved as files, an editable cut list with undo, stock and rack per"
  "dimension, the saw's settings, plans drawn to scale on screen, and the"
  "shop sheet, labels, rack file, JSON and CSV written from it.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Dependencies come from the binaries' libraries, and the font that the
# shop sheet and the labels embed (read when they are written, so no
# library names it); the document opener and zenity's file chooser are
# recommendations, as the report is written, and a path typed into Tilsa
# Shop works, without them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libgl1-mesa-dri, zenity")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
