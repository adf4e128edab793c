# Writes a C++ source that holds a file's bytes as a char array, so that a program carries the
# file inside itself (a string literal of that size is past what compilers promise to take).
#   cmake -DINPUT=FILE -DOUTPUT=SOURCE -DSYMBOL=NAME -DHEADER=INCLUDE -P embed_file.cmake
# defines `const char NAME[]` (the bytes and a NUL after them) and `const std::size_t NAMESize`
# (the byte count, without the NUL), as declared in HEADER.
foreach(argument INPUT OUTPUT SYMBOL HEADER)
    if(NOT DEFINED ${argument})
        message(FATAL_ERROR "embed_file.cmake: -D${argument}=... is missing")
    endif()
endforeach()
if(NOT EXISTS ${INPUT})
    message(FATAL_ERROR "embed_file.cmake: ${INPUT} does not exist")
endif()

file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
# Sixty-four bytes a line, each "0x.." and a comma.
set(bytes "")
foreach(offset RANGE 0 ${hex_length} 128)
    string(SUBSTRING "${hex}" ${offset} 128 line)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," line "${line}")
    string(APPEND bytes "${line}\n")
endforeach()

file(WRITE ${OUTPUT}.part
    "// Generated from ${INPUT} by cmake/embed_file.cmake; do not edit.\n"
    "#include \"${HEADER}\"\n\n"
    "const char ${SYMBOL}[] = {\n${bytes}0x00};\n"
    "const std::size_t ${SYMBOL}Size = ${size};\n")
# Only a changed file is touched, so an unchanged input rebuilds nothing.
file(COPY_FILE ${OUTPUT}.part ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.part)
