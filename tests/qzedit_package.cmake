# The Debian package made from this build directory by cpack (its install
# rules, no second configuration), looked at without installing it: the file
# list, the control fields, and qzc from the unpacked tree checking the
# packaged example project.
# -DCPACK=cpack -DDPKG_DEB=dpkg-deb -DBUILD=build directory -DWORK=scratch directory
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${WORK}" --config "${BUILD}/CPackConfig.cmake"
                        -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status}):\n${out}\n${err}")
endif()
file(GLOB pakete "${WORK}/*.deb")
list(LENGTH pakete anzahl)
if(NOT anzahl EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${WORK}, found: ${pakete}")
endif()
list(GET pakete 0 paket)
get_filename_component(name "${paket}" NAME)
if(NOT name MATCHES "^qzedit_[0-9.]+_[a-z0-9]+\\.deb$")
  message(FATAL_ERROR "unexpected package name ${name}")
endif()

# The file list: everything under /usr, nothing of the build or the checkout.
execute_process(COMMAND "${DPKG_DEB}" -c "${paket}" RESULT_VARIABLE status OUTPUT_VARIABLE liste)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c failed")
endif()
string(REGEX REPLACE "\n$" "" liste "${liste}")
string(REPLACE "\n" ";" zeilen "${liste}")
set(pfade)
foreach(zeile IN LISTS zeilen)
  string(REGEX REPLACE "^.* \\./" "/" pfad "${zeile}")
  list(APPEND pfade "${pfad}")
  if(NOT pfad MATCHES "^/usr/")
    message(FATAL_ERROR "entry outside /usr: ${zeile}")
  endif()
  if(pfad MATCHES "\\.keep$|CMakeFiles|/sanitize/|/build/")
    message(FATAL_ERROR "entry of the build or the checkout: ${zeile}")
  endif()
endforeach()
foreach(erwartet
        /usr/bin/qzedit /usr/bin/qzc
        /usr/share/qzedit/workspace/Beispiel.QZP /usr/share/qzedit/workspace/Beispiel.QZ3
        /usr/share/qzedit/workspace/Beispiel.QZ4 /usr/share/qzedit/workspace/Tor.QZ1
        /usr/share/qzedit/workspace/Palette.dfm /usr/share/qzedit/workspace/Parametertypen.txt
        /usr/share/qzedit/handbuch/index.html /usr/share/qzedit/handbuch/bilder/hauptfenster.png
        /usr/share/applications/qzedit.desktop /usr/share/mime/packages/qzedit.xml
        /usr/share/icons/hicolor/scalable/apps/qzedit.svg /usr/share/icons/hicolor/64x64/apps/qzedit.png)
  if(NOT erwartet IN_LIST pfade)
    message(FATAL_ERROR "${erwartet} missing from the package:\n${liste}")
  endif()
endforeach()
foreach(programm qzedit qzc)
  if(NOT liste MATCHES "-rwxr-xr-x root/root [^\n]* \\./usr/bin/${programm}(\n|$)")
    message(FATAL_ERROR "/usr/bin/${programm} is no executable owned by root:\n${liste}")
  endif()
endforeach()

# The control fields.
function(feld name muster)
  execute_process(COMMAND "${DPKG_DEB}" -f "${paket}" ${name} OUTPUT_VARIABLE wert OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT wert MATCHES "${muster}")
    message(FATAL_ERROR "${name}: '${wert}' does not match '${muster}'")
  endif()
endfunction()
feld(Package "^qzedit$")
feld(Version "^[0-9]+\\.[0-9]+")
feld(Architecture "^[a-z0-9]+$")
feld(Maintainer ".+<.+>")
feld(Section "^devel$")
feld(Description "^Editor für Programmzellen")
foreach(abhaengigkeit libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6printsupport6 qt6-qpa-plugins
        qt6-translations-l10n)
  feld(Depends "(^|, )${abhaengigkeit}( \\(|,|$)")
endforeach()

# The unpacked tree works as installed: qzc checks the packaged example.
execute_process(COMMAND "${DPKG_DEB}" -x "${paket}" "${WORK}/wurzel" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()
execute_process(COMMAND "${WORK}/wurzel/usr/bin/qzc" check "${WORK}/wurzel/usr/share/qzedit/workspace/Beispiel.QZP"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "packaged qzc check of the packaged example failed (${status}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
