/*
 * Reads the command line against a table of hosts and builds the help from the same table.
 * ParseCommandLine goes over the arguments once, asking Find where each belongs and noting it in a
 * list; only then does it pick the host from that list and check that the options fit it, so flags
 * and options may come in any order. HelpText sets the hosts' usage lines and option columns
 * between fixed texts. The result keeps a pointer into the table, so the table must outlive it
 * unchanged.
 */
#include "runner/options.h"

#include <optional>
#include <set>
#include <string_view>

#include "runner/command_usage.h"
#include "runner/language_choice.h"

namespace kuku {

namespace {

// The options of every build, whatever its hosts.
const char* const kDirOption = "--dir";
const char* const kChildOption = "--child";
const char* const kChildrenOption = "--children";
const char* const kLangOption = "--lang";
const char* const kHelpOption = "--help";
const char* const kVersionOption = "--version";
const char* const kTodayOption = "--today";

// Where an option on the command line belongs.
struct Known {
  const HostEntry* host = nullptr;     // nullptr: an option of every build
  const HostOption* option = nullptr;  // nullptr: the flag that picks `host`, or a common one
  bool takes_value = false;
};

// Matches whole names only. The common options are looked for first and then the hosts in order,
// so a host's option must not reuse a common name or one of an earlier host: the first match would
// take it.
std::optional<Known> Find(const std::vector<HostEntry>& hosts, const std::string& name) {
  if (name == kDirOption || name == kChildOption || name == kLangOption) {
    return Known{nullptr, nullptr, true};
  }
  if (name == kHelpOption || name == kVersionOption || name == kChildrenOption ||
      name == kTodayOption) {
    return Known{};
  }
  for (const HostEntry& host : hosts) {
    if (!host.flag.empty() && name == host.flag) return Known{&host, nullptr, false};
    for (const HostOption& option : host.options) {
      if (name == option.name) return Known{&host, &option, !option.value.empty()};
    }
  }
  return std::nullopt;
}

std::string Quoted(const std::string& name) {
  return "'" + name + "'";
}

// "--script FILE" or "--window".
std::string Spelled(const HostOption& option) {
  return option.value.empty() ? option.name : option.name + " " + option.value;
}

// The usage of one host: its flag, what it needs, then what it may take, in lines of at most
// 80 columns that go on under the first option.
std::string UsageOf(const HostEntry& host, const std::string& lead) {
  constexpr size_t kWidth = 80;
  std::string usage = lead + "kuku";
  if (!host.flag.empty()) usage += " " + host.flag;
  // The number of characters before the first option: "Usage: kuku" has 11, so this is 12 for a
  // host without a flag. A new line gets 11 spaces, and the space before its first word makes the
  // twelfth.
  const size_t indent = usage.size() + 1;
  std::vector<std::string> words;
  for (const HostOption& option : host.options) {
    if (option.required) words.push_back(Spelled(option));
  }
  for (const HostOption& option : host.options) {
    if (!option.required) words.push_back("[" + Spelled(option) + "]");
  }
  for (const std::string_view common : kCommonRunOptions) words.emplace_back(common);
  size_t line_start = 0;
  for (const std::string& word : words) {
    // The second condition is false while the line holds no word yet, so a word too long for the
    // width runs over the edge instead of leaving an empty line behind.
    if (usage.size() - line_start + 1 + word.size() > kWidth &&
        usage.size() - line_start > indent) {
      line_start = usage.size() + 1;
      usage += "\n" + std::string(indent - 1, ' ');
    }
    usage += " " + word;
  }
  return usage + "\n";
}

// An option and its lines of help, in two columns.
void AddHelp(std::string& text, const std::string& spelled, const std::vector<std::string>& help) {
  constexpr size_t kColumn = 18;
  std::string first = "  " + spelled;
  // "--dir DIR" has 9 characters and gets 9 spaces, which with the two in front puts its help at
  // column 20, where the lines below it start too. A name of 18 or more gets one space and pushes
  // its first line further right.
  first += spelled.size() < kColumn ? std::string(kColumn - spelled.size(), ' ') : " ";
  for (size_t i = 0; i < help.size(); ++i) {
    text += (i == 0 ? first : std::string(kColumn + 2, ' ')) + help[i] + "\n";
  }
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, const std::vector<HostEntry>& hosts, CommandLine& line,
                      std::string& error) {
  line = CommandLine{};
  std::set<std::string> seen;
  std::vector<std::pair<Known, std::string>> given;  // where each option belongs, and its name
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    std::string name(argument);
    std::optional<std::string> value;
    // Only the first = splits: "--dir=a=b" gives the name "--dir" and the value "a=b". An argument
    // without -- is kept whole, so that the message quotes it as it was typed.
    if (const size_t equals = argument.find('=');
        argument.starts_with("--") && equals != std::string_view::npos) {
      name = std::string(argument.substr(0, equals));
      value = std::string(argument.substr(equals + 1));
    }
    const std::optional<Known> known = Find(hosts, name);
    if (!known) {
      error = argument.starts_with("-") ? "unknown option " + Quoted(name)
                                        : "unexpected argument " + Quoted(name);
      return false;
    }
    if (!known->takes_value && value) {
      error = "option " + Quoted(name) + " takes no value";
      return false;
    }
    // Help, version and the list of children end the reading at once: what follows them is not
    // looked at, but a mistake before them is still reported.
    if (name == kHelpOption) {
      line.action = CommandLine::Action::kHelp;
      return true;
    }
    if (name == kVersionOption) {
      line.action = CommandLine::Action::kVersion;
      return true;
    }
    if (name == kChildrenOption) {
      line.action = CommandLine::Action::kListChildren;
      return true;
    }
    // The name is compared without its value, so "--dir=a --dir b" counts as twice.
    if (!seen.insert(name).second) {
      error = "option " + Quoted(name) + " given twice";
      return false;
    }
    if (known->takes_value && !value) {
      if (i + 1 >= argc) {
        error = "option " + Quoted(name) + " needs a value";
        return false;
      }
      value = argv[++i];
    }
    // The option's own check comes before the test for an empty value, so its message is the one
    // shown if it objects to empty text. It reads *value, so only an option that takes a value may
    // have a check.
    if (known->option != nullptr && known->option->check) {
      if (std::string unfit = known->option->check(*value); !unfit.empty()) {
        error = unfit;
        return false;
      }
    }
    // Catches "--dir=" and an empty argument after the name; further on, an empty dir or child
    // means that none was given.
    if (known->takes_value && value->empty()) {
      error = "option " + Quoted(name) + " needs a value";
      return false;
    }
    if (name == kDirOption) {
      line.dir = *value;
    } else if (name == kChildOption) {
      line.child = *value;
    } else if (name == kLangOption) {
      line.language = LanguageOfCode(*value);
      if (!line.language) {
        error = "option " + Quoted(name) + " takes " + LanguageCodes() + ", not " + Quoted(*value);
        return false;
      }
    } else if (name == kTodayOption) {
      line.today = true;
    } else if (known->option != nullptr) {
      // An option without a value is stored under its name with empty text. A host's own flag is
      // not stored and counts only through given below.
      line.arguments.Set(name, value.value_or(""));
    }
    given.emplace_back(*known, name);
  }

  if (!line.dir.empty() && !line.child.empty()) {
    error = "options " + Quoted(kDirOption) + " and " + Quoted(kChildOption) +
            " cannot be used together";
    return false;
  }

  // The host: the one whose flag was given, or the one that needs none.
  for (const auto& [known, name] : given) {
    // Common options have no host, and a host's option does not pick its host: only the flag
    // itself does.
    if (known.host == nullptr || known.option != nullptr) continue;
    if (line.host != nullptr) {
      error = "options " + Quoted(line.host->flag) + " and " + Quoted(name) +
              " cannot be used together";
      return false;
    }
    line.host = known.host;
  }
  if (line.host == nullptr) {
    for (const HostEntry& host : hosts) {
      if (host.flag.empty()) line.host = &host;
    }
  }
  // A host's option must belong to the host picked. The host without a flag has nothing to name in
  // "works only with", so its options get the other message; with no host picked, the option's
  // host must have a flag, or it would have been picked above.
  for (const auto& [known, name] : given) {
    if (known.host == nullptr || known.host == line.host) continue;
    if (line.host != nullptr && known.host->flag.empty()) {
      error = "options " + Quoted(line.host->flag) + " and " + Quoted(name) +
              " cannot be used together";
    } else {
      error = "option " + Quoted(name) + " works only with " + Quoted(known.host->flag);
    }
    return false;
  }
  if (line.host == nullptr) return true;
  for (const HostOption& option : line.host->options) {
    if (option.required && !line.arguments.Has(option.name)) {
      error = "option " + Quoted(line.host->flag) + " needs " + Quoted(Spelled(option));
      return false;
    }
  }
  return true;
}

std::string HelpText(const std::vector<HostEntry>& hosts) {
  std::string text;
  for (const HostEntry& host : hosts) {
    // Seven spaces are as wide as "Usage: ", so the hosts after the first line up under it.
    text += UsageOf(host, text.empty() ? "Usage: " : "       ");
  }
  for (const std::string_view usage : kCommandUsages) text += "       " + std::string(usage) + "\n";
  text +=
      "\n"
      "A times-table drill: the tables of 2 to 9, answered with the mouse, a touch or the\n"
      "keyboard.\n"
      "\n";
  for (const HostEntry& host : hosts) {
    if (!host.flag.empty()) AddHelp(text, host.flag, host.flag_help);
    for (const HostOption& option : host.options) AddHelp(text, Spelled(option), option.help);
  }
  AddHelp(text, "--dir DIR",
          {"the folder the drill runs in, with its progress file test.dat",
           "and its pictures (default: $XDG_DATA_HOME/kuku, that is",
           "~/.local/share/kuku unless XDG_DATA_HOME is set)"});
  AddHelp(text, "--child NAME",
          {"run in the child's own folder, $XDG_DATA_HOME/kuku/children/NAME,",
           "made on first use; NAME: letters, digits, spaces, - and _,", "at most 32 characters"});
  AddHelp(text, "--lang ja|en",
          {"the language of the drill's words: ja (Japanese, the first",
           "choice) or en (English); kept in the run folder for the next",
           "start (KUKU_LANG=en in the environment does the same)"});
  AddHelp(text, kTodayOption,
          {"start with today's practice: the facts missed lately, those due",
           "again and a few new ones, chosen from the child's record; then", "the menu as usual"});
  AddHelp(text, kChildrenOption, {"list the children that have a folder, one a line"});
  AddHelp(text, kHelpOption, {"show this help"});
  AddHelp(text, kVersionOption, {"show the version"});
  for (const HostEntry& host : hosts) {
    if (host.notes.empty()) continue;
    text += "\n";
    for (const std::string& note : host.notes) text += note + "\n";
  }
  text +=
      "\n"
      "kuku report writes report.html, a page for parents about the practice in the run\n"
      "folder (its practice log history.csv and test.dat); kuku report --help tells more.\n"
      "kuku export writes a child's record, one page that shows the report and carries the\n"
      "child's files; kuku import puts one in place on another computer; kuku report --class\n"
      "makes a teacher's overview of many. Each has its --help.\n";
  text +=
      "\n"
      "Exit codes: 0 the drill was ended, 1 a run-time error, 2 bad input or a file that\n"
      "could not be written, 3 the script ended while the drill still ran.\n";
  // Only a host with an empty flag can start without one; where the build has none, the help ends
  // by naming the flags, joined as in "--a or --b".
  bool has_default = false;
  std::string flags;
  for (const HostEntry& host : hosts) {
    if (host.flag.empty())
      has_default = true;
    else
      flags += (flags.empty() ? "" : " or ") + host.flag;
  }
  if (!has_default) text += "\nThis build has no window: it runs only with " + flags + ".\n";
  return text;
}

}  // namespace kuku
