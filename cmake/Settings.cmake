# Reads settings.ini: the [production] section first, then the section named by
# LUMETRA_SETTINGS on top of it, and writes BuildSettings.h.
set(LUMETRA_SETTINGS "production" CACHE STRING "Section of settings.ini laid over [production]")

function(lumetra_read_settings file section prefix)
    file(STRINGS "${file}" lines ENCODING UTF-8)
    set(current "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
            continue()
        endif()
        if(line MATCHES "^\\[([A-Za-z0-9_-]+)\\]")
            set(current "${CMAKE_MATCH_1}")
        elseif(current STREQUAL section AND line MATCHES "^([a-z0-9_]+)[ \t]*=[ \t]*(.*)$")
            set(${prefix}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
            set(keys ${keys} ${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(${prefix}_KEYS ${${prefix}_KEYS} ${keys} PARENT_SCOPE)
endfunction()

set(_settings_file "${PROJECT_SOURCE_DIR}/settings.ini")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_settings_file}")
lumetra_read_settings("${_settings_file}" production SET)
if(NOT LUMETRA_SETTINGS STREQUAL "production")
    lumetra_read_settings("${_settings_file}" "${LUMETRA_SETTINGS}" SET)
endif()
list(REMOVE_DUPLICATES SET_KEYS)

set(_body "")
foreach(key IN LISTS SET_KEYS)
    string(TOUPPER "${key}" upper)
    string(REPLACE "\\" "\\\\" value "${SET_${key}}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(APPEND _body "#define LUMETRA_${upper} \"${value}\"\n")
endforeach()
if(NOT SET_product_version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "settings.ini: product_version must read a.b.c.d")
endif()
set(LUMETRA_VERSION_COMMAS "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},${CMAKE_MATCH_4}")
set(LUMETRA_VERSION_TEXT "${SET_product_version}")
string(APPEND _body "#define LUMETRA_PRODUCT_VERSION_COMMAS ${LUMETRA_VERSION_COMMAS}\n")
string(APPEND _body "#define LUMETRA_SETTINGS_PROFILE \"${LUMETRA_SETTINGS}\"\n")

set(LUMETRA_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
file(CONFIGURE OUTPUT "${LUMETRA_GENERATED_DIR}/BuildSettings.h" CONTENT
"// Generated from settings.ini by cmake/Settings.cmake; do not edit.
#pragma once
${_body}")
message(STATUS "Lumetra settings: ${LUMETRA_SETTINGS}")

# Test seams (environment variables that replace single answers of setup.exe)
# are compiled in only when asked for, and never into a build with the
# vendor's production settings.
option(LUMETRA_TEST_SEAMS "Compile the test seams into setup.exe (test and loopback builds)" OFF)
if(LUMETRA_TEST_SEAMS AND LUMETRA_SETTINGS STREQUAL "production")
    message(FATAL_ERROR "LUMETRA_TEST_SEAMS=ON cannot be combined with the production settings")
endif()
message(STATUS "Lumetra test seams: ${LUMETRA_TEST_SEAMS}")
