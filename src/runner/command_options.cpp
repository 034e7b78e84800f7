/*
 * Sorts a command's arguments into flags, valued options and plain arguments by the grammar it is
 * handed, in one pass from left to right. The first one that does not fit ends the pass, and the
 * options may then be partly filled.
 */
#include "runner/command_options.h"

#include <algorithm>
#include <optional>

namespace kuku {

bool ParseCommandOptions(int argc, char** argv, const CommandGrammar& grammar,
                         CommandOptions& options, std::string& error) {
  const auto among = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    std::optional<std::string> value;
    // Cuts at the first '=' only: "--out=a=b.html" gives "--out" and "a=b.html".
    if (const size_t equals = name.find('=');
        name.starts_with("--") && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (among(grammar.flags, name)) {
      if (value) {
        error = "option '" + name + "' takes no value";
        return false;
      }
      options.flags.insert(name);
      continue;
    }
    if (!among(grammar.valued, name)) {
      if (!name.starts_with("-") && grammar.arguments && !value) {
        options.arguments.push_back(name);
        continue;
      }
      error = name.starts_with("-") ? "unknown option '" + name + "'"
                                    : "unexpected argument '" + name + "'";
      return false;
    }
    // The next argument is taken whatever it looks like, so "--out -" works and "--out --help"
    // names a file. "--out=" already has its value, an empty one, and is refused below.
    if (!value && i + 1 < argc) value = argv[++i];
    if (!value || value->empty()) {
      error = "option '" + name + "' needs a value";
      return false;
    }
    if (options.values.contains(name)) {
      error = "option '" + name + "' given twice";
      return false;
    }
    options.values[name] = *value;
  }
  if (options.values.contains("--dir") && options.values.contains("--child")) {
    error = "options '--dir' and '--child' cannot be used together";
    return false;
  }
  return true;
}

}  // namespace kuku
