# Fails when an include crosses the layers the other way. A file's layer is
# its folder:
#   top    src/app/, tests/app/ and bench/ - the main window and start-up,
#          and the programs that start the whole configurator; a window's
#          test (tests/<feature>/gui/<Name>Test.cpp) may start it too, to
#          open its window from the main window as the user does;
#   gui    src/widgets/, src/<feature>/gui/, their tests and the test support;
#   cli    src/cli/ - the command-line tool - and the fuzz targets that
#          drive its readers;
#   core   every other file of src/, tools/ and tests/.
# A header's layer is read from its include path the same way. The core sees
# only the core; the command-line tool sees the core and itself; the windows
# see everything but the top; nothing outside the top includes the top.
#
# Within src/, the folders include one another one way only: a feature's
# folder and its gui/ subfolder are each a node, and the includes between
# the nodes form no cycle (a constant that two folders share sits in a folder
# below both, such as model/). The bottom folders include only what lies
# below them: base/ (plain helpers) and model/ (the model's constants)
# nothing else of src/, platform/ (the system's services) only base/.
#
#   cmake -DROOT=<repository> -P LayeringTest.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<repository> -P LayeringTest.cmake")
endif()

function(file_layer path out)
  if(path MATCHES "^(src|tests)/app/" OR path MATCHES "^bench/" OR path MATCHES "^tests/[^/]+/gui/[^/]+Test\\.cpp$")
    set(layer top)
  elseif(path MATCHES "^src/widgets/" OR path MATCHES "^(src|tests)/[^/]+/gui/" OR path MATCHES "^tests/support/")
    set(layer gui)
  elseif(path MATCHES "^src/cli/" OR path MATCHES "^tests/fuzz/")
    set(layer cli)
  else()
    set(layer core)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

function(header_layer header out)
  if(header MATCHES "^app/")
    set(layer top)
  elseif(header MATCHES "^widgets/" OR header MATCHES "^[^/]+/gui/")
    set(layer gui)
  elseif(header MATCHES "^cli/")
    set(layer cli)
  elseif(EXISTS "${ROOT}/src/${header}")
    set(layer core)
  else()
    # A header of the tests, the tools or a library.
    set(layer none)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# What each layer may include.
set(allowed_core core none)
set(allowed_cli core cli none)
set(allowed_gui core gui none)
set(allowed_top core cli gui top none)

# The bottom folders of src/ and the folders each may include besides itself.
set(bottom_folders base model platform)
set(below_base "")
set(below_model "")
set(below_platform base)

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/src/*.cpp ${ROOT}/src/*.h
  ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h
  ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h
  ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h)
list(SORT files)

# The folder node of a path below src/ (a file) or of an include path.
function(folder_node path out)
  if(path MATCHES "^([^/]+)/gui/")
    set(${out} "${CMAKE_MATCH_1}/gui" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(violations "")
set(checked 0)
set(folder_edges "")
foreach(file IN LISTS files)
  file_layer(${file} layer)
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    header_layer(${header} included)
    math(EXPR checked "${checked} + 1")
    if(NOT included IN_LIST allowed_${layer})
      string(APPEND violations "  ${file} (${layer}) includes \"${header}\" (${included})\n")
    endif()
    if(file MATCHES "^src/(.+)$" AND EXISTS "${ROOT}/src/${header}")
      folder_node("${CMAKE_MATCH_1}" from)
      folder_node("${header}" to)
      if(from AND to AND NOT from STREQUAL to)
        list(APPEND folder_edges "${from}>${to}")
        if(from IN_LIST bottom_folders AND NOT to IN_LIST below_${from})
          string(APPEND violations "  ${file} (${from}/, a bottom folder) includes \"${header}\" (${to}/)\n")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH files file_count)
if(violations)
  message(FATAL_ERROR "Includes against the layers:\n${violations}"
                      "The core sees only the core, the command-line tool the core and itself, the windows "
                      "everything but app/; only app/ includes app/. base/ and model/ include nothing else of src/, "
                      "platform/ only base/.")
endif()
# Takes away, again and again, the includes of a folder that includes no
# folder left or that no folder left includes; what remains are folders that
# include one another in a circle.
list(REMOVE_DUPLICATES folder_edges)
set(remaining "${folder_edges}")
while(TRUE)
  set(includers "")
  set(included "")
  foreach(edge IN LISTS remaining)
    string(REPLACE ">" ";" ends "${edge}")
    list(GET ends 0 from)
    list(GET ends 1 to)
    list(APPEND includers ${from})
    list(APPEND included ${to})
  endforeach()
  set(kept "")
  foreach(edge IN LISTS remaining)
    string(REPLACE ">" ";" ends "${edge}")
    list(GET ends 0 from)
    list(GET ends 1 to)
    if(to IN_LIST includers AND from IN_LIST included)
      list(APPEND kept "${edge}")
    endif()
  endforeach()
  if("${kept}" STREQUAL "${remaining}")
    break()
  endif()
  set(remaining "${kept}")
endwhile()
if(remaining)
  list(JOIN remaining "\n  " circle)
  string(REPLACE ">" " includes " circle "${circle}")
  message(FATAL_ERROR "Folders that include one another in a circle:\n  ${circle}\n"
                      "Move what they share into a folder below them.")
endif()

message(STATUS "${checked} includes in ${file_count} files keep to the layers, and the folders of src/ to one direction")
