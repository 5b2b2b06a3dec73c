# Fails the build when a folder includes a header of a folder above it.
# Each rule: a source folder, then the folders its includes may come from.
set(rules
  "platform|platform/"
  "common|common/ platform/"
  "pictures|pictures/ common/ platform/"
  "mouse|mouse/ platform/"
  "viewer|viewer/ common/ platform/"
  "twincull/run|twincull/run/ common/ platform/"
  "twincull/filelist|twincull/filelist/ twincull/run/ common/ platform/"
  "twincull/removal|twincull/removal/ twincull/filelist/ twincull/run/ common/ platform/"
  "twincull/ui|twincull/ui/ twincull/removal/ twincull/filelist/ twincull/run/ viewer/ mouse/ pictures/ common/ platform/"
  "twincull/scan|twincull/scan/ twincull/ui/ twincull/removal/ twincull/filelist/ twincull/run/ common/ platform/"
  "twincull/check|twincull/check/ twincull/scan/ twincull/filelist/ twincull/run/ common/ platform/"
  "twincull/program|twincull/ twincull/run/ mouse/ pictures/ common/ platform/"
  "areagrab|areagrab/ common/ platform/"
  "unnuke|unnuke/ twincull/removal/ twincull/filelist/ twincull/run/ common/ platform/")

set(failures "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  string(REPLACE " " ";" allowed "${allowed}")
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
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
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
        string(APPEND failures "\n  ${name} includes ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "A folder includes a header from above its layer:${failures}")
endif()
