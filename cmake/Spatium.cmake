# Shared build settings and helpers for all Spatium targets.

# Flags for our own code only; third-party headers come in as SYSTEM includes.
function(spatium_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    -ffp-contract=off)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE
      # GCC 12 reports false overlaps and overflows inside inlined standard strings at -O3; the
      # debug (sanitizer) build keeps these checks as errors.
      $<$<NOT:$<CONFIG:Debug>>:-Wno-error=restrict -Wno-error=stringop-overflow -Wno-error=array-bounds>
      # GCC 12 also flags std::regex and std::function internals as maybe-uninitialized at -O1 and up.
      -Wno-error=maybe-uninitialized)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(SPATIUM_DEV_BUILD)
    target_compile_definitions(${target} PUBLIC SPATIUM_DEV_BUILD=1)
  endif()
endfunction()

# spatium_add_library(name SOURCES ... LIBS ...)
function(spatium_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  # A folder whose sources are still all headers still gives its dependants a target.
  if(NOT ARG_SOURCES)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  spatium_target_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# One entry point for all test programs (environment defaults, GoogleMock set-up).
function(spatium_test_main)
  if(NOT TARGET spatium_test_main)
    add_library(spatium_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp
                ${PROJECT_SOURCE_DIR}/tests/support/KeepLibrariesLoaded.cpp)
    target_link_libraries(spatium_test_main PUBLIC GTest::gtest GTest::gmock)
    # Every test program keeps the libraries it loads (the GL driver) until exit: the program's own
    # dlclose must be linked in and visible to libraries loaded at run time.
    target_link_options(spatium_test_main INTERFACE
      "LINKER:--undefined=spatium_keep_libraries_loaded" "LINKER:--export-dynamic-symbol=dlclose")
    # Shared test helpers: #include "support/...".
    target_include_directories(spatium_test_main PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(spatium_test_main PRIVATE SPATIUM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

# spatium_add_test(name SOURCES ... LIBS ... [LABELS ...])
# Tests run from a scratch folder; SPATIUM_ASSETS_DIR points at the source assets. Tests that open
# an OpenGL context need nothing special: the test main keeps the GL driver loaded (see
# tests/support/KeepLibrariesLoaded.cpp), so the leak check stays on for every test.
function(spatium_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  spatium_test_main()
  add_executable(${name} ${ARG_SOURCES})
  spatium_target_defaults(${name})
  # The code under test is optimised as shipped; the test code itself need not be, and compiles
  # in a third of the time.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O1>)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} spatium_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SPATIUM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SPATIUM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(_properties "")
  if(ARG_LABELS)
    list(APPEND _properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${_properties})
endfunction()
