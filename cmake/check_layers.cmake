# Fails the build when a folder includes a header of a folder above it, or when code outside
# platform/ includes a header that talks to the host's files or terminal.
# Each rule: a source folder, then the folders its includes may come from. tests/ and bench/
# are no layers: they make their boards on disk and measure them, and are not checked.
cmake_minimum_required(VERSION 3.25)

set(rules
  "platform|platform/"
  "common|common/ platform/"
  "pictures|pictures/ common/ platform/"
  "mouse|mouse/ platform/"
  "viewer|viewer/ common/ platform/"
  "twincull/run|twincull/run/ common/ platform/"
  "twincull/filelist|twincull/filelist/ twincull/run/ common/ platform/"
  "twincull/removal|twincull/removal/ twincull/filelist/ twincull/run/ common/ platform/"
  "twincull/scan|twincull/scan/ twincull/filelist/ twincull/run/ common/ platform/"
  "twincull/check|twincull/check/ twincull/scan/ twincull/filelist/ twincull/run/ common/ platform/"
  "twincull/ui|twincull/ui/ twincull/scan/ twincull/removal/ twincull/filelist/ twincull/run/ viewer/ mouse/ pictures/ common/ platform/"
  "twincull/program|twincull/ twincull/run/ mouse/ pictures/ common/ platform/"
  "areagrab|areagrab/ common/ platform/"
  "unnuke|unnuke/ twincull/removal/ twincull/filelist/ twincull/run/ common/ platform/")

# Only platform/ talks to Linux; a header of a system interface elsewhere is a way round it.
set(system_headers "^(unistd\\.h|fcntl\\.h|termios\\.h|sys/.*|filesystem|fstream)$")
# Programs that run at build time only, not in the product.
set(build_tools pictures/screen_crunch.cpp)

set(failures "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  string(REPLACE " " ";" allowed "${allowed}")
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    file(STRINGS "${file}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
      set(ok FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      # What only the platform uses stays inside it.
      if(header MATCHES "^platform/internal/" AND NOT folder STREQUAL "platform")
        set(ok FALSE)
      endif()
      if(NOT ok)
        string(APPEND failures "\n  ${name} includes ${header}")
      endif()
    endforeach()
    if(folder STREQUAL "platform" OR name IN_LIST build_tools)
      continue()
    endif()
    file(STRINGS "${file}" includes REGEX "^#[ \t]*include[ \t]*<")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
      if(header MATCHES "${system_headers}")
        string(APPEND failures "\n  ${name} includes <${header}>, which only platform/ may use")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "A folder includes a header from above its layer or a system header:${failures}")
endif()
