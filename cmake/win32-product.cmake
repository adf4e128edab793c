# The shipped DLL, the KARVCORE import library it links against, and the host stand-ins.

# KARVCORE is imported by ordinal only: an import library made from our own .def.
set(KARVCORE_IMPORT_LIB ${CMAKE_BINARY_DIR}/libkarvcore.a)
add_custom_command(
    OUTPUT ${KARVCORE_IMPORT_LIB}
    COMMAND ${CMAKE_DLLTOOL} -d ${PROJECT_SOURCE_DIR}/host/karvcore.def -l ${KARVCORE_IMPORT_LIB} -k
    DEPENDS ${PROJECT_SOURCE_DIR}/host/karvcore.def
    COMMENT "Import library for KARVCORE.dll (ordinals 32, 43, 45)")
add_custom_target(karvcore_import DEPENDS ${KARVCORE_IMPORT_LIB})
add_library(karvcore_imports STATIC IMPORTED)
set_target_properties(karvcore_imports PROPERTIES IMPORTED_LOCATION ${KARVCORE_IMPORT_LIB})
add_dependencies(karvcore_imports karvcore_import)

add_library(torvane SHARED
    module/dll_main.cpp
    module/torvane.def
    resources/torvane.rc
)
set_target_properties(torvane PROPERTIES PREFIX "" OUTPUT_NAME torvane)
target_include_directories(torvane PRIVATE ${PROJECT_SOURCE_DIR})
# Whole archive: the exports live in the core library and nothing else in the DLL refers to them.
target_link_libraries(torvane PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,torvane_core>" karvcore_imports torvane_version)
torvane_warnings(torvane)

# Hardening of what we ship: a stack protector on functions with arrays or address-taken locals,
# and the fortified string functions, with GCC's libssp linked statically. Whatever links the
# core links the protector's runtime too. The DLL brings its own canary (module/stack_guard.cpp),
# since libssp's would make it import ADVAPI32.
foreach(shipped torvane_core torvane)
    target_compile_options(${shipped} PRIVATE -fstack-protector-strong)
    target_compile_definitions(${shipped} PRIVATE _FORTIFY_SOURCE=2)
endforeach()
target_link_options(torvane_core INTERFACE -fstack-protector-strong)
target_sources(torvane PRIVATE module/stack_guard.cpp)
