# The Debian package: `cpack -G DEB` in a build directory makes a .deb of what
# `cmake --install` installs (the programs, the example workspace, the manual,
# the desktop file, the MIME types and the icon) under /usr. The desktop's
# MIME and application databases are refreshed by the triggers of
# shared-mime-info and desktop-file-utils; the package needs no scripts.
set(CPACK_PACKAGE_NAME qzedit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "qzedit")
set(CPACK_PACKAGE_CONTACT "qzedit <qzedit@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor für Programmzellen, Projekte und das Menü einer BASIC-Steuerung")
set(CPACK_PACKAGE_DESCRIPTION
    "Funktionsbaustein-Diagramme, BASIC-Dateien, Projekte und das LCD-Menü einer kleinen,\n\
in BASIC programmierten Steuerung bearbeiten und in eine BASIC-Quelldatei übersetzen;\n\
mit dem Befehlszeilenwerkzeug qzc (dump, translate, check, export, backup).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps where it is
# installed (dpkg-dev); what they load at run time is named here: the X11
# platform plugin and Qt's German texts.
find_program(QZ_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QZ_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6svg6 (>= 6.4), \
libqt6printsupport6 (>= 6.4), zlib1g, libc6, libstdc++6, qt6-qpa-plugins, qt6-translations-l10n")
endif()
include(CPack)
