# The Debian package of the configurator, built by CPack from what
# `cmake --install` places under /usr: scripts/package.sh makes it from the
# release build.
set(CFQ_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# Debian keeps manual pages and changelogs compressed; gzip -n leaves the time
# out of the header, so every build compresses a text into the same bytes.
# @PROJECT_VERSION@ in the text becomes the version.
function(cfq_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name})
  configure_file(${source} ${copy} @ONLY)
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND gzip -9nkf ${copy}
    DEPENDS ${copy}
    VERBATIM)
  string(MAKE_C_IDENTIFIER ${name} target)
  add_custom_target(cfq_gzip_${target} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

foreach(page cfq4410.1 cfq4410-cli.1 Ethernet_Update.1)
  cfq_install_gzipped(${PROJECT_SOURCE_DIR}/docs/man/${page} share/man/man1)
endforeach()
cfq_install_gzipped(${CFQ_PACKAGING_DIR}/changelog share/doc/cfq4410)
install(FILES ${CFQ_PACKAGING_DIR}/copyright DESTINATION share/doc/cfq4410)

# The newest changelog entry names the version being packaged.
file(STRINGS ${CFQ_PACKAGING_DIR}/changelog newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^cfq4410 \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${newest_entry}\", not with version ${PROJECT_VERSION}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cfq4410)
set(CPACK_PACKAGE_CONTACT "CFQ4410 configurator developers <cfq4410@varnicco.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator of the CFQ4410 EtherCAT to serial converter")
set(CPACK_PACKAGE_DESCRIPTION [=[
The desktop configurator of the CFQ4410 protocol converter: an EtherCAT slave
on one side, an RS232/RS485 serial port on the other, and an Ethernet port
for configuration and firmware update. A commissioning engineer creates a
project, sets the communication parameters, defines the EtherCAT process-data
variables and their groups, generates the ESI file that the EtherCAT master
imports, compiles the two binary device images and updates the device.

The package holds the configurator cfq4410 with its language files and an
example project, the command-line tool cfq4410-cli that builds the same
outputs in scripts, and the updater Ethernet_Update that the configurator
starts.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library packages come from the programs' own links; the windows also need a
# Qt platform plugin, which libqt6gui6 only recommends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# Qt's own translation of the file dialogs in the language chosen.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
