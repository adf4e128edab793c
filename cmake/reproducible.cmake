# Binaries that are the same bytes from any folder, at any time: no build folder's path in them
# (file names in debug information and in __FILE__), and no link time in the PE header.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
endif()
