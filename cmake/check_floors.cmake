# Fails when a source of the program core includes a header of a library it
# does not reach through its declared links (a floor above its own, or a
# sibling it does not name), when a library links one declared after it (which
# is how a cycle would start), or when a source of the core belongs to no
# library. The libraries and their links stand in floors.cmake.
cmake_policy(SET CMP0057 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/floors.cmake)

# Includes that still point the wrong way, as "file>header". They are being
# removed; an entry that is no longer needed fails the check too, so the list
# can only shrink.
set(known_upward_includes
  "flaws/flaw_record.cpp>app/state.h"
  "flaws/position_table.cpp>app/state.h"
)

set(problems "")
set(declared "")
foreach(lib IN LISTS VELMORA_LIBRARIES)
  foreach(link IN LISTS VELMORA_${lib}_LINKS)
    if(NOT link IN_LIST declared)
      list(APPEND problems "library ${lib} links ${link}, which is not declared before it")
    endif()
  endforeach()
  list(APPEND declared ${lib})
  foreach(file IN LISTS VELMORA_${lib}_FILES)
    if(NOT EXISTS ${ROOT}/${file})
      list(APPEND problems "library ${lib} names ${file}, which does not exist")
    endif()
    string(MAKE_C_IDENTIFIER "${file}" key)
    if(DEFINED owner_${key})
      list(APPEND problems "${file} belongs to both ${owner_${key}} and ${lib}")
    endif()
    set(owner_${key} ${lib})
  endforeach()
endforeach()

# What each library reaches: itself and everything below its links.
foreach(lib IN LISTS VELMORA_LIBRARIES)
  set(reach_${lib} ${lib})
  foreach(link IN LISTS VELMORA_${lib}_LINKS)
    list(APPEND reach_${lib} ${reach_${link}})
  endforeach()
  list(REMOVE_DUPLICATES reach_${lib})
endforeach()

set(core_dirs app screen datafile catalogue search views flaws pages export)
set(used_exceptions "")
foreach(dir IN LISTS core_dirs)
  file(GLOB sources RELATIVE ${ROOT} ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.h)
  foreach(src IN LISTS sources)
    string(MAKE_C_IDENTIFIER "${src}" key)
    if(NOT DEFINED owner_${key})
      list(APPEND problems "${src} belongs to no library (add it in cmake/floors.cmake)")
      continue()
    endif()
    set(lib ${owner_${key}})
    file(STRINGS ${ROOT}/${src} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      string(MAKE_C_IDENTIFIER "${header}" hkey)
      if(NOT DEFINED owner_${hkey})
        if(EXISTS ${ROOT}/${header})
          list(APPEND problems "${src} includes ${header}, which is outside the core libraries")
        else()
          list(APPEND problems "${src} includes ${header}, which is no file of the core")
        endif()
        continue()
      endif()
      set(target ${owner_${hkey}})
      if(target IN_LIST reach_${lib})
        continue()
      endif()
      if("${src}>${header}" IN_LIST known_upward_includes)
        list(APPEND used_exceptions "${src}>${header}")
        continue()
      endif()
      list(APPEND problems "${src} (${lib}) includes ${header} (${target}), which ${lib} does not link")
    endforeach()
  endforeach()
endforeach()

foreach(exception IN LISTS known_upward_includes)
  if(NOT exception IN_LIST used_exceptions)
    list(APPEND problems "the known upward include ${exception} is gone: remove it from the list")
  endif()
endforeach()

if(problems)
  string(REPLACE ";" "\n" problems "${problems}")
  message(FATAL_ERROR "The core's floors are not kept:\n${problems}")
endif()
