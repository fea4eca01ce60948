# Helpers shared by every folder's CMakeLists.txt.

# tallymere_library(NAME DIR [QT]) — a static library from every .cpp in DIR
# (not recursive), exposing DIR as its include folder.
function(tallymere_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  if(NOT srcs)
    # Nothing to compile yet: an interface target keeps dependents working.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${dir})
    return()
  endif()
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${dir})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# tallymere_test(NAME DIR LIBS...) — one GoogleTest executable from every .cpp
# in DIR, registered with ctest; tests run with the offscreen Qt platform and
# in the user's locale.
function(tallymere_test name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/UserLocale.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TALLYMERE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TALLYMERE_SAMPLES_DIR="${CMAKE_SOURCE_DIR}/tests/samples"
    TALLYMERE_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
