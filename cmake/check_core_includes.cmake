# Fails when a source of the program core includes a platform header: the core
# reaches the window, keyboard and files only through screen/platform.h, so
# that the windowed program and the headless twin run the very same code.
set(core_dirs app screen datafile catalogue search views flaws pages export)
set(forbidden "#include[ \t]*[<\"](SDL[^>\"]*|fstream|filesystem|unistd\\.h|fcntl\\.h|sys/[^>\"]*|ft2build\\.h|dirent\\.h|windows\\.h)[>\"]")
set(offenders "")
foreach(dir IN LISTS core_dirs)
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.h)
  # The host services and the SDL adapter are where the platform is allowed.
  list(FILTER sources EXCLUDE REGEX "^screen/(host|sdl)/")
  list(TRANSFORM sources PREPEND ${ROOT}/)
  foreach(src IN LISTS sources)
    file(STRINGS ${src} hits REGEX "${forbidden}")
    if(hits)
      list(APPEND offenders "${src}: ${hits}")
    endif()
  endforeach()
endforeach()
if(offenders)
  string(REPLACE ";" "\n" offenders "${offenders}")
  message(FATAL_ERROR "Platform headers in the program core:\n${offenders}")
endif()
