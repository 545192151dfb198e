# cmake -DBUILD_DIR=... -DOUT=... -DVERSION=... -DCPACK=... -DDPKG_DEB=...
#       -DOBJDUMP=... -DDESKTOP_FILE_VALIDATE=... -P PackageTest.cmake
# Builds the Debian package of BUILD_DIR into OUT, as scripts/package.sh does
# for the release build, and checks what it installs, its menu entry and its
# control fields.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})

# Runs a command and fails the test when it fails; its standard output is left
# in `output`.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${result}):\n${out}${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

if(NOT DESKTOP_FILE_VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is missing: apt-get install desktop-file-utils")
endif()

run(dpkg --print-architecture)
string(STRIP "${output}" architecture)
run(${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT})
set(deb ${OUT}/cfq4410_${VERSION}_${architecture}.deb)
if(NOT EXISTS ${deb})
  message(FATAL_ERROR "cpack wrote no ${deb}:\n${output}")
endif()

# Every entry belongs to root; programs are executable, everything else only
# readable; the package holds exactly these files.
set(expected_files
  usr/bin/Ethernet_Update
  usr/bin/cfq4410
  usr/bin/cfq4410-cli
  usr/libexec/cfq4410/cfq4410-report
  usr/libexec/cfq4410/cfq4410-workbook
  usr/share/applications/cfq4410.desktop
  usr/share/cfq4410/LANGUAGE/DefaultFlag.bmp
  usr/share/cfq4410/LANGUAGE/Deutsch.bmp
  usr/share/cfq4410/LANGUAGE/Deutsch.lng
  usr/share/cfq4410/LANGUAGE/English.bmp
  usr/share/cfq4410/LANGUAGE/English.lng
  usr/share/cfq4410/LANGUAGE/Italiano.bmp
  usr/share/cfq4410/LANGUAGE/Italiano.lng
  usr/share/cfq4410/PROJECTS/Weighing_Scale/EtherCAT_Slave.xml
  usr/share/cfq4410/PROJECTS/Weighing_Scale/EtherCAT_Slave_Group.xml
  usr/share/cfq4410/PROJECTS/Weighing_Scale/ParGen.xml
  usr/share/doc/cfq4410/changelog.gz
  usr/share/doc/cfq4410/copyright
  usr/share/icons/hicolor/64x64/apps/cfq4410.png
  usr/share/man/man1/Ethernet_Update.1.gz
  usr/share/man/man1/cfq4410-cli.1.gz
  usr/share/man/man1/cfq4410.1.gz)
run(${DPKG_DEB} --contents ${deb})
string(REPLACE "\n" ";" entries "${output}")
set(files)
set(folders)
foreach(entry IN LISTS entries)
  if(entry STREQUAL "")
    continue()
  endif()
  if(NOT entry MATCHES "^([-d])([rwx-]+) ([^ ]+) +[0-9]+ [0-9-]+ [0-9:]+ \\./(.*)$")
    message(FATAL_ERROR "unexpected entry (no plain file or folder?): ${entry}")
  endif()
  set(kind ${CMAKE_MATCH_1})
  set(mode ${CMAKE_MATCH_2})
  set(owner ${CMAKE_MATCH_3})
  set(path ${CMAKE_MATCH_4})
  if(kind STREQUAL "d")
    set(wanted_mode rwxr-xr-x)
    list(APPEND folders ${path})
  elseif(path MATCHES "^usr/bin/" OR path MATCHES "^usr/libexec/cfq4410/")
    set(wanted_mode rwxr-xr-x)
    list(APPEND files ${path})
  else()
    set(wanted_mode rw-r--r--)
    list(APPEND files ${path})
  endif()
  if(NOT owner STREQUAL "root/root" OR NOT mode STREQUAL wanted_mode)
    message(FATAL_ERROR "${path}: ${mode} ${owner}, not ${wanted_mode} root/root")
  endif()
endforeach()
list(SORT files)
if(NOT files STREQUAL expected_files)
  set(missing ${expected_files})
  list(REMOVE_ITEM missing ${files})
  set(unexpected ${files})
  list(REMOVE_ITEM unexpected ${expected_files})
  message(FATAL_ERROR "package files differ; missing: ${missing}; unexpected: ${unexpected}")
endif()
if(NOT "usr/share/cfq4410/PROJECTS/Weighing_Scale/bin/" IN_LIST folders)
  message(FATAL_ERROR "the example project lacks its bin folder")
endif()

# The control file: the fields a package archive shows, and Qt with its
# platform plugins among the dependencies (the packages of every other library
# the programs load are checked below).
run(${DPKG_DEB} --field ${deb} Depends)
string(STRIP "${output}" depends)
string(REGEX REPLACE " *\\([^)]*\\)" "" depended_on "${depends}")
string(REGEX REPLACE " *[,|] *" ";" depended_on "${depended_on}")
function(check_depends_names_one_of packages why)
  foreach(package IN LISTS packages)
    if(package IN_LIST depended_on)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "Depends names none of ${packages} (${why}): ${depends}")
endfunction()
foreach(package libqt6widgets6 libqt6network6 qt6-qpa-plugins)
  check_depends_names_one_of(${package} "the windows")
endforeach()
foreach(field Package Version Architecture Section Priority Maintainer)
  run(${DPKG_DEB} --field ${deb} ${field})
  if(output STREQUAL "" OR output STREQUAL "\n")
    message(FATAL_ERROR "the control file lacks ${field}")
  endif()
endforeach()
run(${DPKG_DEB} --field ${deb} Description)
if(NOT output MATCHES "^[^\n]+\n .+\n .+")
  message(FATAL_ERROR "the description lacks a short line and a long text: ${output}")
endif()

# The unpacked package: a valid menu entry whose program and icon it holds,
# and programs that still run once stripped.
set(root ${OUT}/root)
run(${DPKG_DEB} --extract ${deb} ${root})
set(desktop ${root}/usr/share/applications/cfq4410.desktop)
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${desktop} (${result}):\n${out}${err}")
endif()
file(STRINGS ${desktop} exec REGEX "^Exec=")
file(STRINGS ${desktop} icon REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${exec}")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
if(NOT EXISTS ${root}/usr/bin/${program} OR NOT EXISTS ${root}/usr/share/icons/hicolor/64x64/apps/${icon}.png)
  message(FATAL_ERROR "the menu entry names ${exec} and ${icon}, which the package lacks")
endif()

# Every shared library a packaged program loads (Qt, the C++ runtime)
# belongs to a package that Depends names.
set(loaded)
foreach(program bin/cfq4410 bin/cfq4410-cli bin/Ethernet_Update libexec/cfq4410/cfq4410-report
                libexec/cfq4410/cfq4410-workbook)
  run(${OBJDUMP} --private-headers ${root}/usr/${program})
  string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${output}")
  list(TRANSFORM needed REPLACE "NEEDED +" "")
  list(APPEND loaded ${needed})
endforeach()
list(REMOVE_DUPLICATES loaded)
foreach(library IN LISTS loaded)
  run(dpkg-query --search "*/${library}")
  string(REGEX MATCHALL "[^\n]+: /" owners "${output}")
  list(TRANSFORM owners REPLACE ": /$" "")
  list(JOIN owners ", " owners)
  string(REPLACE ", " ";" owners "${owners}")
  list(TRANSFORM owners REPLACE ":.*" "")
  check_depends_names_one_of("${owners}" "the programs load ${library}")
endforeach()

run(${root}/usr/bin/cfq4410-cli --help)
run(${root}/usr/bin/cfq4410-cli check ${root}/usr/share/cfq4410/PROJECTS/Weighing_Scale)
# The report and workbook programs lie where the tool looks for them.
run(${root}/usr/bin/cfq4410-cli report ${root}/usr/share/cfq4410/PROJECTS/Weighing_Scale ${OUT}/report.pdf)
run(${root}/usr/bin/cfq4410-cli export-xlsx ${root}/usr/share/cfq4410/PROJECTS/Weighing_Scale s2m ${OUT}/table.xlsx)
