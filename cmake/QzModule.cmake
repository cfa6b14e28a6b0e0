# One static library per source folder; every .cpp of the folder belongs to it
# (but the EXCLUDE ones, which a library of their own holds), so adding a file
# needs no change here.
function(qz_module name)
  cmake_parse_arguments(M "" "" "DEPS;EXCLUDE" ${ARGN})
  # Every library stands in a layer, so the layer test sees its includes.
  file(RELATIVE_PATH _where ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(DEFINED QZ_LIBRARIES AND NOT _where IN_LIST QZ_LIBRARIES)
    message(FATAL_ERROR "src/${_where} (${name}) is in no layer of QZ_LAYERS")
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_x ${M_EXCLUDE})
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${_x})
  endforeach()
  add_library(${name} STATIC ${_src})
  # When a file joins or leaves the folder, moc must scan again: its stamp only
  # follows the files it saw last time, so a new header would stay unmocced.
  string(SHA1 _list "${_src}")
  set(_seen ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.sha1)
  if(EXISTS ${_seen})
    file(READ ${_seen} _before)
    if(NOT _before STREQUAL _list)
      file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    endif()
  endif()
  file(WRITE ${_seen} "${_list}")
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# One test program per folder under tests/; each GoogleTest case is a CTest test.
function(qz_test_folder name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE qz_testsupport ${T_DEPS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
