# Header-only libraries from Debian's /usr/include (nlohmann-json3-dev's nlohmann/, libcli11-dev's
# CLI/, ...) for targets of either build. The win32 build must not see /usr/include as a whole,
# where glibc's headers would stand in for mingw-w64's, so each library's folder is linked alone
# into an include folder of the build tree, which the target sees as a system folder (their
# warnings are not ours to fix).
#   torvane_debian_headers(TARGET PUBLIC|PRIVATE|INTERFACE FOLDER...)
function(torvane_debian_headers target scope)
    set(include_dir ${CMAKE_BINARY_DIR}/debian-include)
    file(MAKE_DIRECTORY ${include_dir})
    foreach(folder ${ARGN})
        if(NOT IS_DIRECTORY /usr/include/${folder})
            message(FATAL_ERROR "/usr/include/${folder} is missing: its Debian package is not installed (./run installs it)")
        endif()
        file(CREATE_LINK /usr/include/${folder} ${include_dir}/${folder} SYMBOLIC)
    endforeach()
    target_include_directories(${target} SYSTEM ${scope} ${include_dir})
endfunction()
