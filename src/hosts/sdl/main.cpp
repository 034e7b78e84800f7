// kuku: the times-table drill, full-screen or in a window; with --headless, driven by a
// script instead.
//
// The window host implements:
//   ticks               60 a second of real time, asleep in SDL's event wait through the
//                       quiet ones (at most 10 s at once); input ends its tick at once
//   relative motion     the mouse's own counts, the pointer captured (relative mouse mode)
//   absolute positions  a touch, at the touched pixel; the system's pointer with
//                       --absolute-pointer (tablets, remote desktops)
//   buttons             left and right; a touch is the left
//   keys                the named keys (Escape, Enter, Space, Backspace, Tab, the arrows;
//                       the keypad's Enter) and printable characters (the keypad's digits
//                       and signs as theirs, Delete as 127); a held Enter or Space is one
//                       press; F11 is the host's own (full screen)
//   targets             - (nothing to offer beside the picture)
//   the time of day     the system's clock and date
//   pictures            the box that changed, scaled into the window's surface
//   tones               square waves through SDL's audio, the device open only from a tone
//                       to 2 s after it
//   end                 closing the window (or SIGTERM, a hang-up) ends the program; an
//                       error's message stays up 10 s
//   files               the run folder (--dir, --child or the data folder), as it is on
//                       disk; the files take their turns by themselves
#include "hosts/headless/headless_entry.h"
#include "hosts/sdl/window_host.h"
#include "runner/runner.h"

int main(int argc, char** argv) {
  return kuku::RunCommandLine(argc, argv, {kuku::WindowHostEntry(), kuku::HeadlessHostEntry()});
}
