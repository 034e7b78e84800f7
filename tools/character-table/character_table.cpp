// kuku-character-table OUT.cpp: the kinds of all Unicode characters as libunistring knows
// them, written as runs of code points for the browser build, which has no libunistring.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "names/characters.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kuku-character-table OUT.cpp\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "// Made by kuku-character-table from libunistring: do not edit.\n"
         "#include \"names/character_table.h\"\n\n"
         "namespace kuku {\n\n"
         "const CharacterRun kCharacterRuns[] = {\n";
  size_t runs = 0;
  char32_t first = 0;
  kuku::CharacterKind kind = kuku::KindOf(0);
  const auto write = [&](char32_t last) {
    char line[64];
    std::snprintf(line, sizeof line, "    {0x%X, 0x%X, CharacterKind(%d)},\n",
                  static_cast<unsigned>(first), static_cast<unsigned>(last),
                  static_cast<int>(kind));
    out << line;
    ++runs;
  };
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    const kuku::CharacterKind next = kuku::KindOf(c);
    if (next == kind) continue;
    write(c - 1);
    first = c;
    kind = next;
  }
  write(0x10FFFF);
  out << "};\n\nconst size_t kCharacterRunCount = " << runs << ";\n\n}  // namespace kuku\n";
  out.close();
  if (!out) {
    std::cerr << "kuku-character-table: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
