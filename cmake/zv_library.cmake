# zv_library(<target> <folder> [EXCLUDE files...]): a static library of every
# .cpp file in src/<folder>. A folder that has no sources yet gives an
# placeholder library, so the dependency graph stays the same as it fills.
function(zv_library target folder)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${folder}/${ex})
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_BINARY_DIR}/zv_empty.cpp)
    if(NOT EXISTS ${sources})
      file(WRITE ${sources} "// placeholder for a source folder that is still empty\n")
    endif()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC opencv_core)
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
