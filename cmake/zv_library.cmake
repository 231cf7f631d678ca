# zv_library(<target> <folder> [EXCLUDE files...] [DEPS libraries...]): a static
# library of every .cpp file in src/<folder>, linked to the project libraries
# it builds on. A source that includes a header of a project folder outside
# its own and those of its DEPS (transitively) stops the configuration, so
# the folders depend on each other one way only. A folder that has no
# sources yet gives a placeholder library, so the dependency graph stays the
# same as it fills.
function(zv_library target folder)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${folder}/${ex})
  endforeach()
  set(allowed ${folder})
  foreach(dep ${ARG_DEPS})
    get_property(dep_folders GLOBAL PROPERTY ZV_FOLDERS_${dep})
    list(APPEND allowed ${dep_folders})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY ZV_FOLDERS_${target} ${allowed})
  zv_check_includes("${sources};${headers}" "${allowed}")
  if(NOT sources)
    set(sources ${PROJECT_BINARY_DIR}/zv_empty.cpp)
    if(NOT EXISTS ${sources})
      file(WRITE ${sources} "// placeholder for a source folder that is still empty\n")
    endif()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC opencv_core ${ARG_DEPS})
endfunction()

# zv_check_includes(<files> <allowed folders>): every '#include "folder/..."'
# of the files names one of the allowed project folders.
function(zv_check_includes files allowed)
  set(project_folders state ui platform panels media effects script workshop colorize tracking app)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^#include \"[a-z_]+/")
    foreach(line ${lines})
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" used "${line}")
      list(FIND project_folders ${used} is_project)
      list(FIND allowed ${used} is_allowed)
      if(is_project GREATER -1 AND is_allowed EQUAL -1)
        message(FATAL_ERROR "${file} includes ${used}/, which its library does not build on "
                            "(it may use: ${allowed})")
      endif()
    endforeach()
  endforeach()
endfunction()
# zv_test(<folder> <libraries...>): one GoogleTest program per test folder.
function(zv_test folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} zv_test_support GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    ZV_DATA_DIR="${ZV_DATA_DIR}" ZV_OPENCV_SAMPLES="${ZV_OPENCV_SAMPLES}")
  add_dependencies(${target} zv_assets)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
