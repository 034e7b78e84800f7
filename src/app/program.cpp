#include "app/program.h"

#include <memory>
#include <new>
#include <string>

#include "app/flow.h"
#include "app/program_state.h"
#include "app/screen_texts.h"
#include "platform/mouse.h"
#include "platform/plain_io.h"
#include "platform/runtime_error.h"

namespace kuku {

namespace {

// The message alone on a cleared screen, centred, white, so that it can be read before the
// program ends; and on standard error for whoever started it.
void ShowRuntimeError(Machine& m, const std::string& message) {
  WriteLine(stderr, message);
  try {
    MouseShowCursor(m, 0);
    MouseRemove(m);
    m.ClearScreen();
    PlaceText(m.text, kErrorBox, 7, message);
  } catch (const RuntimeError&) {
    // The screen cannot show it; standard error has it.
  }
}

}  // namespace

int RunProgram(Machine& m, bool today_first) {
  int exit_code = kExitEnded;
  try {
    const auto state = std::make_unique<ProgramState>();
    RunMenuLoop(m, *state, today_first);
  } catch (const ProgramEnd& end) {
    exit_code = end.exit_code;
  } catch (const RuntimeError& error) {
    ShowRuntimeError(m, RuntimeErrorMessage(error.code(), m.language));
    // The screen shows the message alone; the terminal also says which file it was.
    if (const std::string about = AboutFile(error); !about.empty()) {
      WriteLine(stderr, "kuku: " + about);
    }
    exit_code = kExitFailure;
  } catch (const std::bad_alloc&) {
    ShowRuntimeError(m, RuntimeErrorMessage(kOutOfMemory, m.language));
    exit_code = kExitFailure;
  }
  m.End(exit_code);
  return exit_code;
}

}  // namespace kuku
