# Imported targets for every third-party library, the same names in both builds:
# lumetra::curl, lumetra::json, lumetra::boost, lumetra::zlib, lumetra::minizip,
# lumetra::gtest, lumetra::gmock (each with its main), lumetra::benchmark (native).
find_package(Threads REQUIRED)

if(WIN32)
    set(LUMETRA_DEPS_DIR "$ENV{LUMETRA_DEPS}" CACHE PATH "Bootstrap cache of MinGW libraries")
    if(NOT LUMETRA_DEPS_DIR)
        set(LUMETRA_DEPS_DIR "${PROJECT_SOURCE_DIR}/.deps" CACHE PATH "" FORCE)
    endif()
    # The bootstrap keeps one prefix per target: mingw (i686) and mingw64 (x86_64).
    # The 64-bit prefix is built only where it is needed (see tools/bootstrap.sh).
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(_mingw "${LUMETRA_DEPS_DIR}/mingw64")
        set(_bootstrap "LUMETRA_BOOTSTRAP_WIN64=1 tools/bootstrap.sh")
    else()
        set(_mingw "${LUMETRA_DEPS_DIR}/mingw")
        set(_bootstrap "tools/bootstrap.sh")
    endif()
    foreach(lib curl z minizip gtest gtest_main gmock gmock_main)
        if(NOT EXISTS "${_mingw}/lib/lib${lib}.a")
            message(FATAL_ERROR "${_mingw}/lib/lib${lib}.a is missing: run ${_bootstrap}")
        endif()
    endforeach()

    # zlib built for size by the bootstrap (its headers are the MinGW package's).
    # Static imported targets rather than paths, so that the link line always
    # has zlib after both libraries that use it, whichever comes first.
    add_library(lumetra::zlib STATIC IMPORTED)
    set_target_properties(lumetra::zlib PROPERTIES IMPORTED_LOCATION "${_mingw}/lib/libz.a")

    add_library(lumetra::curl STATIC IMPORTED)
    set_target_properties(lumetra::curl PROPERTIES IMPORTED_LOCATION "${_mingw}/lib/libcurl.a")
    target_include_directories(lumetra::curl SYSTEM INTERFACE "${_mingw}/include")
    target_compile_definitions(lumetra::curl INTERFACE CURL_STATICLIB)
    target_link_libraries(lumetra::curl INTERFACE lumetra::zlib
        ws2_32 crypt32 bcrypt secur32 wldap32 iphlpapi advapi32)

    add_library(lumetra::minizip STATIC IMPORTED)
    set_target_properties(lumetra::minizip PROPERTIES IMPORTED_LOCATION "${_mingw}/lib/libminizip.a")
    target_include_directories(lumetra::minizip SYSTEM INTERFACE "${_mingw}/include/minizip")
    target_link_libraries(lumetra::minizip INTERFACE lumetra::zlib)

    # Header-only libraries through symlinks, never the whole /usr/include.
    add_library(lumetra::boost INTERFACE IMPORTED)
    target_include_directories(lumetra::boost SYSTEM INTERFACE "${_mingw}/include")
    add_library(lumetra::json INTERFACE IMPORTED)
    target_include_directories(lumetra::json SYSTEM INTERFACE "${_mingw}/include")

    add_library(lumetra::gtest INTERFACE IMPORTED)
    target_include_directories(lumetra::gtest SYSTEM INTERFACE "${_mingw}/include")
    target_link_libraries(lumetra::gtest INTERFACE "${_mingw}/lib/libgtest_main.a"
        "${_mingw}/lib/libgtest.a" Threads::Threads)
    add_library(lumetra::gmock INTERFACE IMPORTED)
    target_link_libraries(lumetra::gmock INTERFACE "${_mingw}/lib/libgmock.a" lumetra::gtest)
else()
    find_package(CURL REQUIRED)
    find_package(ZLIB REQUIRED)
    find_package(Boost REQUIRED)
    find_package(nlohmann_json REQUIRED)
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

    add_library(lumetra::zlib ALIAS ZLIB::ZLIB)
    add_library(lumetra::curl ALIAS CURL::libcurl)
    add_library(lumetra::minizip ALIAS PkgConfig::MINIZIP)
    add_library(lumetra::boost ALIAS Boost::headers)
    add_library(lumetra::json ALIAS nlohmann_json::nlohmann_json)
    add_library(lumetra::gtest INTERFACE IMPORTED)
    target_link_libraries(lumetra::gtest INTERFACE GTest::gtest_main GTest::gtest)
    add_library(lumetra::gmock INTERFACE IMPORTED)
    target_link_libraries(lumetra::gmock INTERFACE GTest::gmock lumetra::gtest)
    add_library(lumetra::benchmark ALIAS benchmark::benchmark)
endif()
