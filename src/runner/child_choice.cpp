/*
 * Offers the children's folders as a chooser screen before the drill. The first function gives the
 * names; the second, which needs at least one name, builds a machine on the host over the
 * children's folder, counts each child's facts for today and lets the child pick. An exception
 * thrown while choosing comes back as false with an exit code.
 */
#include "runner/child_choice.h"

#include <exception>
#include <filesystem>

#include "app/child_chooser.h"
#include "platform/machine.h"
#include "platform/runtime_error.h"
#include "practice/todays_files.h"
#include "runner/language_choice.h"
#include "runner/run_folder.h"
#include "runner/run_on_host.h"

namespace kuku {

std::vector<std::string> ChildrenToChoose() {
  std::vector<std::string> names;
  std::string error;
  if (!ListChildren(names, error)) return {};
  return names;
}

bool ChooseChildOnHost(Host& host, const std::vector<std::string>& names,
                       std::optional<Language> chosen, std::string& name, int& exit_code) {
  std::filesystem::path children;
  std::string error;
  if (!ChildrenFolder(children, error)) {
    ReportFailure(error);
    exit_code = kExitBadInput;
    return false;
  }
  Machine m(host, children);
  m.language =
      chosen ? *chosen : KeptLanguage(children / names.front()).value_or(Language::kJapanese);
  std::vector<ChooserChild> entries;
  const CalendarDate today = m.Now().date;
  for (const std::string& child : names) {
    const TodaysPractice practice = ReadTodaysPractice(Files(children / child), today);
    entries.push_back({child, static_cast<int>(practice.facts.size())});
  }
  try {
    name = ChooseChild(m, entries);
    return true;
  } catch (const ProgramEnd& end) {
    exit_code = end.exit_code;
  } catch (const RuntimeError& failure) {
    ReportFailure(RuntimeErrorMessage(failure.code(), m.language));
    exit_code = kExitFailure;
  } catch (const std::exception& failure) {
    ReportFailure(failure.what());
    exit_code = kExitFailure;
  }
  // Reached only from the catch blocks: a successful choice has already returned, without this
  // call.
  m.End(exit_code);
  return false;
}

}  // namespace kuku
