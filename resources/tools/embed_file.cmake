# Writes a C++ source that holds the bytes of one file as an array:
#   cmake -DINPUT=<file> -DOUTPUT=<source> -DNAME=<function> -P embed_file.cmake
# The source defines `ResourceBytes NAME()` of resources.h.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Made from ${INPUT} at build time.\n#include \"resources/resources.h\"\n\n"
  "namespace {\nconst unsigned char kBytes[${size} + 1] = {\n${bytes}\n0};\n}  // namespace\n\n"
  "ResourceBytes ${NAME}() { return {kBytes, ${size}}; }\n")
