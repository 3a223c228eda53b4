# cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name -P embed.cmake
# Writes a C++ source that holds the bytes of INPUT and hands them out as
#   std::span<const std::uint8_t> mc::builtin::detail::SYMBOL();
# (declared, for every embedded file, in the generated embedded_files.h).
file(READ "${INPUT}" hex HEX)
# Two hex digits a byte, 24 bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} by ui/builtin/embed.cmake. Do not edit.\n"
  "#include \"embedded_files.h\"\n\n"
  "namespace mc::builtin::detail {\n"
  "namespace {\n"
  "alignas(4) const std::uint8_t bytes[] = {\n${bytes}\n};\n"
  "}  // namespace\n"
  "std::span<const std::uint8_t> ${SYMBOL}() { return bytes; }\n"
  "}  // namespace mc::builtin::detail\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
