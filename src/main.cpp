// kuku: the times-table drill. Picks the window host when this build has one.
#include "runner/runner.h"

#ifdef KUKU_WINDOW
#include "hosts/sdl/window_host.h"
#endif

int main(int argc, char** argv) {
#ifdef KUKU_WINDOW
  return kuku::RunCommandLine(argc, argv, &kuku::MakeWindowHost);
#else
  return kuku::RunCommandLine(argc, argv, nullptr);
#endif
}
