# Project functions: one place for warnings, visibility and test registration.
include_guard(GLOBAL)

set(ERP_SOURCE_ROOT ${CMAKE_SOURCE_DIR}/src)

# Warnings are errors in our own targets; Qt and system headers come in as system includes.
function(_erp_common target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A platform layer: an object library folded into the one `platform` shared library.
#   erp_platform_layer(NAME db SOURCES ... DEPENDS Qt6::Core ...)
function(erp_platform_layer)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPENDS" ${ARGN})
  set(t platform_${A_NAME})
  add_library(${t} OBJECT ${A_SOURCES})
  target_include_directories(${t} PUBLIC ${ERP_SOURCE_ROOT})
  target_link_libraries(${t} PUBLIC ${A_DEPENDS})
  _erp_common(${t})
  set_property(GLOBAL APPEND PROPERTY ERP_PLATFORM_LAYERS ${t})
endfunction()

# Module code: a static library per subsystem, folded into the module's shared library.
# Hidden visibility: only the four exports leave the module.
#   erp_add_library(NAME frame SOURCES ... DEPENDS platform ...)
function(erp_add_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPENDS" ${ARGN})
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_include_directories(${A_NAME} PUBLIC ${ERP_SOURCE_ROOT})
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPENDS})
  set_target_properties(${A_NAME} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  _erp_common(${A_NAME})
endfunction()

# A subsystem of the module: its library goes whole into the module's shared library, so that the
# start-up of each of its units runs. Subsystems go in in the order they are declared, which is the
# order of src/CMakeLists.txt: each after those it depends on.
#   erp_add_subsystem(NAME forms SOURCES ... DEPENDS frame Qt6::Widgets)
function(erp_add_subsystem)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPENDS" ${ARGN})
  erp_add_library(NAME ${A_NAME} SOURCES ${A_SOURCES} DEPENDS ${A_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY ERP_SUBSYSTEMS ${A_NAME})
endfunction()

# A GoogleTest executable; every case is registered with CTest, labelled with the executable's name.
# SQLITE_ONLY lists the cases (GoogleTest patterns) that test the SQLite files themselves; they carry the
# label sqlite_only instead of the executable's name: the PostgreSQL run (scripts/test-pg.sh) leaves them out.
#   erp_add_test(NAME db_tests SOURCES ... LIBS platform ... [SQLITE_ONLY Files.* ...])
function(erp_add_test)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS;SQLITE_ONLY" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} erp_test_support GTest::gtest GTest::gmock)
  _erp_common(${A_NAME})
  set(filter "*")
  if(A_SQLITE_ONLY)
    list(JOIN A_SQLITE_ONLY ":" sqliteOnly)
    set(filter "-${sqliteOnly}")
    gtest_discover_tests(${A_NAME}
      TEST_FILTER "${sqliteOnly}"
      DISCOVERY_TIMEOUT 120
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 LABELS sqlite_only)
  endif()
  gtest_discover_tests(${A_NAME}
    TEST_FILTER "${filter}"
    DISCOVERY_TIMEOUT 120
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 LABELS ${A_NAME})
endfunction()

# A SOAP contract unit from its data file (the format: src/contracts/generator/README.md), by the
# generator that src/contracts/generator builds.
# erp_contract_units(VAR DIR UNIT PARTS [UNIT PARTS ...]): generates each UNIT from DIR/UNIT.contract into
# the build tree (header, registration and PARTS sources of class descriptions) and appends the sources to
# VAR. FILE:UNIT generates UNIT from DIR/FILE.contract, a file that declares its contract for several
# units. The headers are found as "contracts/<folder>/UNIT.h".
function(erp_contract_units var dir)
  file(RELATIVE_PATH rel ${ERP_SOURCE_ROOT} ${dir})
  set(out ${CMAKE_BINARY_DIR}/generated/${rel})
  file(MAKE_DIRECTORY ${out})
  set(sources ${${var}})
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args unit parts)
    set(file ${unit})
    set(pick)
    if(unit MATCHES "^(.+):(.+)$")
      set(file ${CMAKE_MATCH_1})
      set(unit ${CMAKE_MATCH_2})
      set(pick ${unit})
    endif()
    set(outputs ${out}/${unit}.h ${out}/${unit}_register.cpp)
    foreach(i RANGE 1 ${parts})
      list(APPEND outputs ${out}/${unit}_${i}.cpp)
    endforeach()
    add_custom_command(
      OUTPUT ${outputs}
      COMMAND contractgen ${dir}/${file}.contract ${out} ${parts} ${pick}
      DEPENDS contractgen ${dir}/${file}.contract
      COMMENT "Generating the ${unit} contracts"
      VERBATIM)
    list(APPEND sources ${outputs})
  endwhile()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# A program of the tests that is not a test (pictures of the screens for people to look at): linked like a
# test, not run by CTest.
#   erp_add_test_program(NAME order_item_screenshots SOURCES X.cpp LIBS purchase_orders ...)
function(erp_add_test_program)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} erp_test_support)
  _erp_common(${A_NAME})
endfunction()
