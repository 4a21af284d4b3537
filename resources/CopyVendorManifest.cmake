# Copies one of the vendor's download manifests into the build tree for
# win32-release; stops the build when settings.ini names none or the file is
# not a manifest. cmake -DKEY=<setting> -DSOURCE=<file> -DTARGET=<file> -P CopyVendorManifest.cmake
if(NOT SOURCE OR NOT EXISTS "${SOURCE}")
    message(FATAL_ERROR
        "win32-release needs the vendor's download manifest: settings.ini [production] ${KEY} "
        "names no existing file ('${SOURCE}'). Put the vendor's manifest XML there; test and loopback "
        "builds embed the demo payload's manifest instead.")
endif()
file(READ "${SOURCE}" _text LIMIT 65536)
if(NOT _text MATCHES "<download[ >]")
    message(FATAL_ERROR "${SOURCE} (settings.ini [production] ${KEY}) is not a download manifest: no <download> element")
endif()
file(COPY_FILE "${SOURCE}" "${TARGET}")
