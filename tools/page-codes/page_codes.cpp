// kuku-page-codes OUT.js: the codes the page and the program share (the keys known by name,
// the kinds of input, the buttons, the kinds of targets, the tones' unit, the longest record
// an import reads), written from the program's own tables in src/platform/host_codes.h and
// src/records/child_record.h as the page's first script, codes.js.
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/host_codes.h"
#include "records/child_record.h"

namespace {

// A JavaScript string of plain ASCII.
std::string Quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kuku-page-codes OUT.js\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "// Made by kuku-page-codes from src/platform/host_codes.h and "
         "src/records/child_record.h:\n"
         "// do not edit.\n"
         "// The codes the page and the program share, numbered as the program numbers them.\n"
         "const pageCodes = Object.freeze({\n";
  // The named keys by the browser's KeyboardEvent.key, and those a held key does not repeat.
  out << "  keys: Object.freeze({\n";
#define KUKU_PAGE_KEY(name, code, word, browser, repeats) \
  out << "    " << Quoted(browser) << ": " << (code) << ",\n";
  KUKU_NAMED_KEYS(KUKU_PAGE_KEY)
#undef KUKU_PAGE_KEY
  out << "  }),\n  notRepeated: Object.freeze([";
  std::string separator;
#define KUKU_PAGE_NOT_REPEATED(name, code, word, browser, repeats) \
  if (!(repeats)) {                                                \
    out << separator << (code);                                    \
    separator = ", ";                                              \
  }
  KUKU_NAMED_KEYS(KUKU_PAGE_NOT_REPEATED)
#undef KUKU_PAGE_NOT_REPEATED
  out << "]),\n";
  // Numbered tables: each word's number is its place in the program's table.
  int number = 0;
#define KUKU_PAGE_NUMBERED(name, word) out << "    " << (word) << ": " << number++ << ",\n";
  out << "  input: Object.freeze({\n";
  KUKU_INPUT_KINDS(KUKU_PAGE_NUMBERED)
  out << "  }),\n  buttons: Object.freeze({\n";
  number = 0;
  KUKU_MOUSE_BUTTONS(KUKU_PAGE_NUMBERED)
  out << "  }),\n";
#undef KUKU_PAGE_NUMBERED
  out << "  targets: Object.freeze([";
  separator.clear();
#define KUKU_PAGE_TARGET(name, word) \
  out << separator << Quoted(word);  \
  separator = ", ";
  KUKU_TARGET_KINDS(KUKU_PAGE_TARGET)
#undef KUKU_PAGE_TARGET
  out << "]),\n";
  out << "  toneUnitsPerSecond: " << kuku::kToneUnitsPerSecond << ",\n";
  out << "  largestRecordPage: " << kuku::kLargestRecordPage << ",\n";
  out << "});\n";
  out.close();
  if (!out) {
    std::cerr << "kuku-page-codes: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
