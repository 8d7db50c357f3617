# Installed files outside the programs (desktop entry, icon, metainfo, service unit, copyright) and
# the two Debian packages made by CPack: zumlet-tv (component "tv") and zumlet-backoffice
# (component "backoffice"). Included last from the top CMakeLists, after every program's folder.
include(GNUInstallDirs)

set(ZUMLET_DIST ${PROJECT_SOURCE_DIR}/dist)
set(ZUMLET_APP_ID br.org.zumlet.ZumletTV)

# The metainfo and the changelog carry the release's version. The changelog and the manual pages
# are shipped gzip-compressed, as Debian's policy wants (-n: no name or time stamp, so that the
# package is reproducible).
# The metainfo's release date is the newest changelog entry's ("Mon, 21 Dec 2026 ...").
file(STRINGS ${ZUMLET_DIST}/changelog ZUMLET_CHANGELOG_TRAILERS REGEX "^ -- " ENCODING UTF-8)
list(GET ZUMLET_CHANGELOG_TRAILERS 0 ZUMLET_CHANGELOG_TRAILER)
if(NOT ZUMLET_CHANGELOG_TRAILER MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "dist/changelog: no date in its first trailer line")
endif()
set(ZUMLET_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND ZUMLET_MONTHS ${CMAKE_MATCH_2} ZUMLET_MONTH)
math(EXPR ZUMLET_MONTH "${ZUMLET_MONTH} + 1")
string(LENGTH "${CMAKE_MATCH_1}" ZUMLET_DAY_DIGITS)
set(ZUMLET_DAY ${CMAKE_MATCH_1})
if(ZUMLET_DAY_DIGITS EQUAL 1)
  set(ZUMLET_DAY 0${ZUMLET_DAY})
endif()
if(ZUMLET_MONTH LESS 10)
  set(ZUMLET_MONTH 0${ZUMLET_MONTH})
endif()
set(ZUMLET_RELEASE_DATE ${CMAKE_MATCH_3}-${ZUMLET_MONTH}-${ZUMLET_DAY})
configure_file(${ZUMLET_DIST}/${ZUMLET_APP_ID}.metainfo.xml ${ZUMLET_APP_ID}.metainfo.xml @ONLY)
configure_file(${ZUMLET_DIST}/changelog changelog @ONLY)
foreach(file ${CMAKE_CURRENT_BINARY_DIR}/changelog ${ZUMLET_DIST}/ZumletTV.1 ${ZUMLET_DIST}/zumlet-backoffice.1
    ${ZUMLET_DIST}/zumlet-release.1)
  get_filename_component(name ${file} NAME)
  execute_process(COMMAND gzip -9nc INPUT_FILE ${file} OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# PNG icons beside the scalable one, for menus and software centres that take no SVG.
find_program(ZUMLET_RSVG_CONVERT rsvg-convert)
if(NOT ZUMLET_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (Debian librsvg2-bin, installed by scripts/setup) renders the PNG icons")
endif()
foreach(size 48 64 128 256)
  execute_process(COMMAND ${ZUMLET_RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio
    --output ${CMAKE_CURRENT_BINARY_DIR}/icon-${size}.png ${PROJECT_SOURCE_DIR}/app/resources/emblema.svg
    COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icon-${size}.png RENAME ${ZUMLET_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT tv)
endforeach()

install(FILES ${ZUMLET_DIST}/${ZUMLET_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT tv)
install(FILES ${PROJECT_SOURCE_DIR}/app/resources/emblema.svg RENAME ${ZUMLET_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT tv)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZUMLET_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT tv)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ZumletTV.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tv)
# The settings of a real association's servers, to copy to /etc/zumlet/zumlet.ini.
install(FILES ${ZUMLET_DIST}/zumlet.ini.example DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zumlet-tv COMPONENT tv)

install(FILES ${ZUMLET_DIST}/zumlet-backoffice.service ${ZUMLET_DIST}/zumlet-console.service
  DESTINATION lib/systemd/system COMPONENT backoffice)
# The service's settings, readable by its group (set by the package's postinst) and not by others.
# /etc whatever the prefix: the unit names this file, as ZumletTV names /etc/zumlet/zumlet.ini.
install(FILES ${ZUMLET_DIST}/backoffice.conf DESTINATION /etc/zumlet
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ COMPONENT backoffice)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zumlet-backoffice.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT backoffice)
# The vsftpd configuration of the back office's FTP account, to copy to /etc/vsftpd.conf.
install(FILES ${ZUMLET_DIST}/vsftpd-zumlet.conf DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zumlet-backoffice
  COMPONENT backoffice)
# Its PAM service: the account's user has no login shell.
install(FILES ${ZUMLET_DIST}/vsftpd-zumlet.pam RENAME vsftpd-zumlet DESTINATION /etc/pam.d COMPONENT backoffice)
# Why the settings file is not world-readable, for lintian.
install(FILES ${ZUMLET_DIST}/zumlet-backoffice.lintian-overrides RENAME zumlet-backoffice
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT backoffice)
# The release tool lives in tools/ and goes with the back office.
if(TARGET zumlet-release)
  install(TARGETS zumlet-release RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT backoffice)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zumlet-release.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT backoffice)
endif()

foreach(package zumlet-tv:tv zumlet-backoffice:backoffice)
  string(REPLACE ":" ";" package ${package})
  list(GET package 0 name)
  list(GET package 1 component)
  install(FILES ${ZUMLET_DIST}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${name} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "Associação Zumlet")
set(CPACK_PACKAGE_CONTACT "Associação Zumlet <desenvolvimento@zumlet.org.br>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Listed here rather than taken from the install rules, so that a folder added after this file
# cannot bring a component of its own into a third package.
set(CPACK_COMPONENTS_ALL tv backoffice)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.zumlet.org.br/)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_TV_PACKAGE_NAME zumlet-tv)
set(CPACK_DEBIAN_TV_PACKAGE_SECTION video)
# Qt Multimedia reaches a camera through GStreamer's video4linux source, a plug-in that the
# computed dependencies do not see.
set(CPACK_DEBIAN_TV_PACKAGE_RECOMMENDS "qt6-wayland, gstreamer1.0-plugins-good")
# Qt's own Portuguese texts (standard dialogs, context menus), loaded at start: data files, which
# the computed dependencies do not see either.
set(CPACK_DEBIAN_TV_PACKAGE_DEPENDS qt6-translations-l10n)
set(CPACK_COMPONENT_TV_DESCRIPTION "desktop program of the Zumlet association's members
Zumlet TV is the members' program of the Zumlet association: a member logs
in with a CPF or CNPJ and a password and finds the monthly-fee notice, the
live broadcast Zumlet ao Vivo, the profile with the member card, the
contact form and the association's texts. Everything is exchanged with the
association's back office through its FTP account.")

set(CPACK_DEBIAN_BACKOFFICE_PACKAGE_NAME zumlet-backoffice)
set(CPACK_DEBIAN_BACKOFFICE_PACKAGE_SECTION net)
# Qt's SQL drivers are plug-ins, which the computed dependencies do not see.
set(CPACK_DEBIAN_BACKOFFICE_PACKAGE_DEPENDS "adduser, libqt6sql6-sqlite")
set(CPACK_DEBIAN_BACKOFFICE_PACKAGE_RECOMMENDS libqt6sql6-psql)
set(CPACK_DEBIAN_BACKOFFICE_PACKAGE_CONTROL_EXTRA
  ${ZUMLET_DIST}/backoffice-scripts/conffiles
  ${ZUMLET_DIST}/backoffice-scripts/postinst
  ${ZUMLET_DIST}/backoffice-scripts/prerm
  ${ZUMLET_DIST}/backoffice-scripts/postrm)
set(CPACK_COMPONENT_BACKOFFICE_DESCRIPTION "back office of the Zumlet association
The service that answers the requests which the members' program puts into
the association's FTP inbox (login, member data, statements), on a SQLite
or PostgreSQL member store, with the admin commands for members, partners,
photos and published texts, and a systemd unit that runs it as a system
user of its own.")

include(CPack)
