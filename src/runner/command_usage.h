// The usage of each of the program's commands, written once: kuku --help, each command's own
// --help and its messages show these lines, and a test holds the manual page's synopsis and
// the README's to them.
#pragma once

#include <string_view>

namespace kuku {

inline constexpr std::string_view kChildrenUsage = "kuku --children";
inline constexpr std::string_view kReportUsage =
    "kuku report [--dir DIR | --child NAME] [--lang ja|en] [--out FILE] [--open]";
inline constexpr std::string_view kClassUsage =
    "kuku report --class FILE|FOLDER... [--lang ja|en] [--out FILE] [--csv FILE]";
inline constexpr std::string_view kExportUsage =
    "kuku export [--dir DIR | --child NAME] [--lang ja|en] [--out FILE]";
inline constexpr std::string_view kImportUsage = "kuku import FILE [--dir DIR | --child NAME]";
inline constexpr std::string_view kBeforeClearUsage =
    "kuku import --before-clear [--dir DIR | --child NAME]";
inline constexpr std::string_view kHelpUsage = "kuku --help | --version";

// The commands beside the drill's hosts, in the order --help lists them.
inline constexpr std::string_view kCommandUsages[] = {
    kChildrenUsage, kReportUsage,      kClassUsage, kExportUsage,
    kImportUsage,   kBeforeClearUsage, kHelpUsage,
};

// The options every host takes after its own, as its usage line ends.
inline constexpr std::string_view kCommonRunOptions[] = {"[--today]", "[--lang ja|en]",
                                                         "[--dir DIR | --child NAME]"};

}  // namespace kuku
