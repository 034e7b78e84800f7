// The options of kuku's commands (report, export, import): "--name VALUE" or "--name=VALUE",
// flags, and the files a command is given.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kuku {

struct CommandGrammar {
  std::vector<std::string> valued;  // options that take a value, each at most once
  std::vector<std::string> flags;   // options that take none
  bool arguments = false;           // whether the command takes arguments besides options
};

struct CommandOptions {
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
  std::vector<std::string> arguments;  // in the order given

  std::string Value(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
  }
  bool Has(const std::string& flag) const { return flags.contains(flag); }
};

// argv[0] is the command's name. False with a message for an unknown option, a value missing
// or given twice, an argument the command does not take, or both --dir and --child.
bool ParseCommandOptions(int argc, char** argv, const CommandGrammar& grammar,
                         CommandOptions& options, std::string& error);

}  // namespace kuku
