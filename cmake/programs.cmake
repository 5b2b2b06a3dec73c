# The libraries of the folders and the programs made from them.

# A library of every source in the calling folder but main.cpp, linking the libraries named
# after it.
function(add_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# A program: the folder's library `library` (so that the tests link the same code), linking the
# libraries named after it, and main.cpp on top, built into <build>/<program>/ and installed.
function(add_program program library)
  add_folder_library(${library} ${ARGN})
  target_compile_definitions(${library} PRIVATE TWINCULL_VERSION="${PROJECT_VERSION}")
  add_executable(${program} main.cpp)
  target_link_libraries(${program} PRIVATE ${library})
  # Where the scripts, the benchmarks and the README find it.
  set_target_properties(${program} PROPERTIES
                        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${program})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
