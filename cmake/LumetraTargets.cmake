include(GoogleTest)

# Adds platform files to a target: for each base name, base.cpp when present,
# then base_win.cpp or base_posix.cpp, whichever exists for this platform.
function(lumetra_sources target)
    foreach(base IN LISTS ARGN)
        set(found FALSE)
        foreach(candidate "${base}.cpp" "${base}${LUMETRA_PLATFORM_SUFFIX}.cpp")
            if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${candidate}")
                target_sources(${target} PRIVATE "${candidate}")
                set(found TRUE)
            endif()
        endforeach()
        if(NOT found)
            message(FATAL_ERROR "lumetra_sources: no source for ${base} in ${CMAKE_CURRENT_SOURCE_DIR}")
        endif()
    endforeach()
endfunction()

# lumetra_add_test(NAME LABEL <subsystem> SOURCES ... LIBS ... [WIN32_ONLY] [NATIVE_ONLY] [TIMEOUT s]
#                  [RESOURCE_LOCK name] [TEST_PROPERTIES name value ...])
# One GoogleTest executable; every test case becomes a ctest test labelled with
# its subsystem and run through Wine in the win32 build. Test cases of
# executables that name the same RESOURCE_LOCK never run at the same time
# (under Wine every test shares the build tree's prefix and its user folders).
# TEST_PROPERTIES adds further ctest properties to every test case (RUN_SERIAL,
# FIXTURES_REQUIRED, ...).
function(lumetra_add_test name)
    cmake_parse_arguments(T "WIN32_ONLY;NATIVE_ONLY" "LABEL;TIMEOUT;RESOURCE_LOCK" "SOURCES;LIBS;TEST_PROPERTIES" ${ARGN})
    if((T_WIN32_ONLY AND NOT WIN32) OR (T_NATIVE_ONLY AND WIN32))
        return()
    endif()
    if(NOT T_LABEL MATCHES "^(startup|config|controller|download|statistics|ui|system|localisation)$")
        message(FATAL_ERROR "lumetra_add_test(${name}): unknown label '${T_LABEL}'")
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} lumetra::gtest lumetra::gmock)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    if(WIN32)
        target_link_options(${name} PRIVATE -mconsole)
    endif()
    set(lock "")
    if(T_RESOURCE_LOCK)
        set(lock RESOURCE_LOCK "${T_RESOURCE_LOCK}")
    endif()
    gtest_discover_tests(${name}
        TEST_PREFIX "${T_LABEL}."
        PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT} ${lock} ${T_TEST_PROPERTIES}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120)
endfunction()
