// kuku-character-table OUT.cpp: the kinds and scripts of all Unicode characters as
// libunistring knows them, written as runs of code points for the browser build, which has no
// libunistring.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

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
  std::vector<std::string> scripts{""};
  const auto script_of = [&](char32_t c) {
    const std::string name(kuku::ScriptOf(c));
    auto at = std::find(scripts.begin(), scripts.end(), name);
    if (at == scripts.end()) at = scripts.insert(scripts.end(), name);
    return static_cast<int>(at - scripts.begin());
  };
  size_t runs = 0;
  char32_t first = 0;
  kuku::CharacterKind kind = kuku::KindOf(0);
  int script = script_of(0);
  const auto write = [&](char32_t last) {
    char line[80];
    std::snprintf(line, sizeof line, "    {0x%X, 0x%X, CharacterKind(%d), %d},\n",
                  static_cast<unsigned>(first), static_cast<unsigned>(last), static_cast<int>(kind),
                  script);
    out << line;
    ++runs;
  };
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    const kuku::CharacterKind next = kuku::KindOf(c);
    const int next_script = script_of(c);
    if (next == kind && next_script == script) continue;
    write(c - 1);
    first = c;
    kind = next;
    script = next_script;
  }
  write(0x10FFFF);
  if (scripts.size() > 255) {
    std::cerr << "kuku-character-table: more scripts than a byte numbers\n";
    return 1;
  }
  out << "};\n\nconst size_t kCharacterRunCount = " << runs << ";\n\n"
      << "const char* const kScriptNames[] = {\n";
  for (const std::string& name : scripts) out << "    \"" << name << "\",\n";
  out << "};\n\n}  // namespace kuku\n";
  out.close();
  if (!out) {
    std::cerr << "kuku-character-table: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
