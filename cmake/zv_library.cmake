# zv_library(<target> <folder> [FILES names...] [EXCLUDE files...]
#            [DEPS libraries...] [FORBID headers...]): a static library of
# every .cpp file in src/<folder> (or, with FILES, of the named files of the
# folder: "name" stands for name.cpp and name.h, whichever exist), linked to
# the project libraries it builds on. A source that includes a header outside
# what the library may use stops the configuration, so the libraries depend
# on each other one way only. A library may use its own folder (with FILES:
# only its own headers), everything its DEPS may use, minus the FORBID
# headers. A folder that has no sources yet gives a placeholder library, so
# the dependency graph stays the same as it fills.
function(zv_library target folder)
  cmake_parse_arguments(ARG "" "" "FILES;EXCLUDE;DEPS;FORBID" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
  if(ARG_FILES)
    set(sources)
    set(headers)
    set(allowed)
    foreach(name ${ARG_FILES})
      if(EXISTS ${dir}/${name}.cpp)
        list(APPEND sources ${dir}/${name}.cpp)
      endif()
      if(EXISTS ${dir}/${name}.h)
        list(APPEND headers ${dir}/${name}.h)
        list(APPEND allowed ${folder}/${name}.h)
      endif()
    endforeach()
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
    set(allowed ${folder})
  endif()
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${dir}/${ex})
  endforeach()
  foreach(dep ${ARG_DEPS})
    get_property(dep_allowed GLOBAL PROPERTY ZV_ALLOWED_${dep})
    list(APPEND allowed ${dep_allowed})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY ZV_ALLOWED_${target} ${allowed})
  zv_check_includes("${sources};${headers}" "${allowed}" "${ARG_FORBID}")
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

# zv_check_includes(<files> <allowed> <forbidden>): every '#include
# "folder/header.h"' of the files names an allowed project folder or an
# allowed header, and no forbidden header or folder. Every folder of src/ is
# a project folder, so a new folder is checked as soon as it exists.
function(zv_check_includes files allowed forbidden)
  file(GLOB project_folders LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/src
       ${PROJECT_SOURCE_DIR}/src/*)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^#include \"[a-z_]+/")
    foreach(line ${lines})
      string(REGEX REPLACE "^#include \"(([a-z_]+)/[^\"]*)\".*" "\\2" used "${line}")
      string(REGEX REPLACE "^#include \"(([a-z_]+)/[^\"]*)\".*" "\\1" header "${line}")
      list(FIND project_folders ${used} is_project)
      list(FIND allowed ${used} folder_allowed)
      list(FIND allowed ${header} header_allowed)
      list(FIND forbidden ${header} is_forbidden)
      if(is_forbidden EQUAL -1)
        list(FIND forbidden ${used} is_forbidden)
      endif()
      if(is_project GREATER -1 AND
         ((folder_allowed EQUAL -1 AND header_allowed EQUAL -1) OR is_forbidden GREATER -1))
        message(FATAL_ERROR "${file} includes ${header}, which its library does not build on "
                            "(it may use: ${allowed}; never: ${forbidden})")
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
  # Many tests open files that are meant to fail (a missing video, a file that
  # is no video); OpenCV's video back-ends would log every such attempt on
  # stderr. The tests check the outcome themselves, so that log stays silent.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600 ENVIRONMENT OPENCV_LOG_LEVEL=SILENT)
endfunction()
