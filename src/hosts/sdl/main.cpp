// kuku: the times-table drill, full-screen or in a window; with --headless, driven by a
// script instead.
//
// The window host implements:
//   ticks               60 a second of real time, asleep in SDL's event wait through the
//                       quiet ones; input ends its tick at once
//   relative motion     the mouse's own counts, the pointer captured (relative mouse mode)
//   absolute positions  -
//   buttons             left and right
//   keys                Escape and printable characters; F11 is the host's own (full screen)
//   tones               square waves through SDL's audio, the device open only around them
//   end                 closing the window ends the program; an error's message stays up 10 s
//   files               the run folder (--dir, --child or the data folder), as it is on disk
#include "hosts/headless/headless_entry.h"
#include "hosts/sdl/window_host.h"
#include "runner/runner.h"

int main(int argc, char** argv) {
  return kuku::RunCommandLine(argc, argv, {kuku::WindowHostEntry(), kuku::HeadlessHostEntry()});
}
