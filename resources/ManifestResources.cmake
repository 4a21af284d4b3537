# The download manifests setup.exe embeds (resources 501 and 502 of type "xml",
# resources/manifests.rc), generated at build time.
#  - Test and loopback builds: the manifest of the demo payload (the stand-in
#    installer padded to the real installer's size, tools/standin-payload),
#    written by lumetra-manifest built for this machine, with the mirrors on
#    127.0.0.11-15 (port 80) and the CDN mirror 127.0.0.250.
#  - win32-release: the vendor's manifest files named by settings.ini
#    ([production] manifest_x86, manifest_x64); the build stops with a clear
#    message when one is missing. Nothing else depends on them, so `make test`
#    never needs the vendor's files.
set(_manifests "${PROJECT_BINARY_DIR}/manifests")
file(MAKE_DIRECTORY "${_manifests}")
set(LUMETRA_DEMO_PAYLOAD "${PROJECT_BINARY_DIR}/demo-payload/LumetraPC_full.exe" CACHE INTERNAL
    "The demo payload the loopback setup.exe's manifest describes")
set(LUMETRA_DEMO_PAYLOAD_NAME "lumetra/LumetraPC_full.exe" CACHE INTERNAL "Its path on the mirrors")
set(LUMETRA_TEST_SIGNING "${PROJECT_BINARY_DIR}/test-signing" CACHE INTERNAL
    "The test certificate authority and the stand-in installer signed by it")

# `make test` builds a win32-release setup.exe only to measure it, in a build
# tree of its own, with placeholders written there (tools/placeholder-manifest.sh);
# these take the place of the settings.ini keys.
set(LUMETRA_MANIFEST_X86 "" CACHE FILEPATH "Instead of settings.ini manifest_x86 (the size check's placeholder)")
set(LUMETRA_MANIFEST_X64 "" CACHE FILEPATH "Instead of settings.ini manifest_x64 (the size check's placeholder)")

if(LUMETRA_SETTINGS STREQUAL "production")
    foreach(arch x86 x64)
        string(TOUPPER "${arch}" _upper)
        set(_source "${SET_manifest_${arch}}")
        if(LUMETRA_MANIFEST_${_upper})
            set(_source "${LUMETRA_MANIFEST_${_upper}}")
        endif()
        if(_source AND NOT IS_ABSOLUTE "${_source}")
            set(_source "${PROJECT_SOURCE_DIR}/${_source}")
        endif()
        add_custom_command(OUTPUT "${_manifests}/manifest-${arch}.xml"
            COMMAND "${CMAKE_COMMAND}" -DKEY=manifest_${arch} "-DSOURCE=${_source}"
                "-DTARGET=${_manifests}/manifest-${arch}.xml" -P "${PROJECT_SOURCE_DIR}/resources/CopyVendorManifest.cmake"
            DEPENDS "${PROJECT_SOURCE_DIR}/resources/CopyVendorManifest.cmake" ${_source}
            COMMENT "Taking the vendor's download manifest (${arch})")
    endforeach()
else()
    # lumetra-manifest for the machine that builds, from this source tree, and
    # the mirror farm lumetra-mirrorsim, which the Windows tests start beside setup.exe.
    # LUMETRA_HOST_TOOLS_DIR lets the Windows trees of one checkout share
    # them (make test builds the trees one after the other).
    include(ExternalProject)
    set(LUMETRA_HOST_TOOLS_DIR "${PROJECT_BINARY_DIR}/host-tools" CACHE PATH
        "Where the tools for the machine that builds are built")
    set(_host "${LUMETRA_HOST_TOOLS_DIR}")
    set(_host_manifest "${_host}/tools/fetch/lumetra-manifest")
    set(LUMETRA_HOST_MIRRORSIM "${_host}/tools/mirrorsim/lumetra-mirrorsim" CACHE INTERNAL
        "The mirror farm built for the machine that builds")
    ExternalProject_Add(lumetra-host-tools
        SOURCE_DIR "${PROJECT_SOURCE_DIR}"
        BINARY_DIR "${_host}"
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DLUMETRA_SETTINGS=loopback
        BUILD_COMMAND "${CMAKE_COMMAND}" --build "${_host}" --target lumetra-manifest lumetra-mirrorsim
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS "${_host_manifest}" "${LUMETRA_HOST_MIRRORSIM}"
        EXCLUDE_FROM_ALL ON)
    set(_mirrors http://127.0.0.11 http://127.0.0.12 http://127.0.0.13 http://127.0.0.14 http://127.0.0.15
        http://127.0.0.250)
    add_custom_command(OUTPUT "${_manifests}/manifest-x86.xml" "${_manifests}/manifest-x64.xml"
        COMMAND "${_host_manifest}" "${LUMETRA_DEMO_PAYLOAD}" "${LUMETRA_DEMO_PAYLOAD_NAME}" ${_mirrors}
            -o "${_manifests}/manifest-x64.xml"
        COMMAND "${CMAKE_COMMAND}" -E copy "${_manifests}/manifest-x64.xml" "${_manifests}/manifest-x86.xml"
        DEPENDS lumetra-host-tools lumetra-demo-payload "${_host_manifest}" "${LUMETRA_DEMO_PAYLOAD}"
        COMMENT "Writing the demo payload's download manifest")
endif()

# The rules that write the files belong to this folder; setup.exe (another
# folder's target) waits for them through this target.
add_custom_target(lumetra-manifests DEPENDS "${_manifests}/manifest-x86.xml" "${_manifests}/manifest-x64.xml")
add_dependencies(setup lumetra-manifests)
set(_rc "${PROJECT_SOURCE_DIR}/resources/manifests.rc")
target_sources(setup PRIVATE "${_rc}")
# Set in the target's folder: a source property set here would not reach
# setup's rules, and windres names no data files in its dependencies, so a new
# payload would leave the old manifest embedded.
set_source_files_properties("${_rc}" TARGET_DIRECTORY setup PROPERTIES OBJECT_DEPENDS
    "${_manifests}/manifest-x86.xml;${_manifests}/manifest-x64.xml")
target_include_directories(setup PRIVATE "${_manifests}")
