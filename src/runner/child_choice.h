// The chooser of children before the drill, on the desktop: when a run names no folder and
// children's folders exist, the child picks a name (or adds one) and the run goes on in that
// child's folder, as with --child.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "texts/language.h"

namespace kuku {

// The children to choose among: the names of the children's folders, or none (no children's
// folder, or the folder cannot be read).
std::vector<std::string> ChildrenToChoose();

// Shows the chooser on the host, each child with today's practice; the chooser speaks the
// language chosen, or else the one the first child's folder keeps. True with the child's
// name; false with the exit code when the program ended there (Escape, the window closed, a
// run-time error).
bool ChooseChildOnHost(Host& host, const std::vector<std::string>& names,
                       std::optional<Language> chosen, std::string& name, int& exit_code);

}  // namespace kuku
