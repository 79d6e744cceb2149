# Every #include of a library's own sources names a header of that library or of a library it
# declares in its DEPS. A header belongs to the library whose folder holds it most closely (the
# folder of engine/render/gl/gl_renderer.h is engine/render's). Headers of folders that are no
# library (tests/support, outside code) are not checked.
#
#   cmake -DROOT=<source tree> -DLIBRARIES=<file written by the configure step> -P include_check.cmake
#
# Each fault is one line: the including file and line, the header, the library it belongs to, and
# the library that would have to declare it.
cmake_policy(SET CMP0007 NEW)
include(${LIBRARIES})  # sets TIPTOE_LIBRARY_LIST: "name|folder|dep dep ..." per library

set(folders "")
foreach(entry IN LISTS TIPTOE_LIBRARY_LIST)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 folder)
  list(LENGTH parts n)
  set(deps "")
  if(n GREATER 2)
    list(GET parts 2 deps)
    string(REPLACE " " ";" deps "${deps}")
  endif()
  # The first library made in a folder is the folder's (the services are built twice, once for
  # the game and once simulated for the tests, from one folder).
  if(NOT DEFINED owner_${folder})
    set(owner_${folder} ${name})
    list(APPEND folders ${folder})
  endif()
  list(APPEND deps_${name} ${deps})
  set(folder_${name} ${folder})
endforeach()

# The library a repository path belongs to, or nothing.
function(owner_of path out)
  get_filename_component(dir ${path} DIRECTORY)
  set(${out} "" PARENT_SCOPE)
  while(NOT dir STREQUAL "")
    if(DEFINED owner_${dir})
      set(${out} ${owner_${dir}} PARENT_SCOPE)
      return()
    endif()
    get_filename_component(dir ${dir} DIRECTORY)
  endwhile()
endfunction()

set(faults 0)
foreach(folder IN LISTS folders)
  set(self ${owner_${folder}})
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    owner_of(${source} library)
    if(NOT library STREQUAL self)
      continue()  # a deeper folder that is a library of its own
    endif()
    file(STRINGS ${ROOT}/${source} lines REGEX "^#include \"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      owner_of(${header} target)
      if(target STREQUAL "" OR target STREQUAL self)
        continue()
      endif()
      list(FIND deps_${self} ${target} found)
      if(found EQUAL -1)
        message("${source}: includes ${header} of ${target} (${folder_${target}}), which ${self} does not declare in its DEPS")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "include_check: ${faults} include(s) outside the declared dependencies")
endif()
list(LENGTH folders count)
message("include_check: every include of ${count} libraries is declared")
