// kuku-headless: the times-table drill with no window system, driven by a script. It proves
// that the program needs no window to run.
//
// The headless host implements:
//   ticks               a virtual clock of ticks of 1/60 s, the quiet ones up to the next
//                       command passed at once
//   relative motion     the script's motion, in the mouse's own counts
//   absolute positions  the script's move and click
//   buttons             the script's down, up and click, left and right
//   keys                the script's key: the named keys by their words (esc, enter, space,
//                       backspace, tab, up, down, left, right) and printable characters
//   targets             - (nothing to offer)
//   the time of day     --clock plus the ticks passed; the date --date, moving on at the
//                       virtual clock's midnight
//   pictures            nothing shown: snap composes the screen, text writes its text
//   tones               written to the trace with their virtual times
//   end                 the exit code traced; the script used up ends the run with 3
//   files               the run folder (--dir, --child or the data folder), as it is on
//                       disk; snap and text files
#include "hosts/headless/headless_entry.h"
#include "runner/runner.h"

int main(int argc, char** argv) {
  return kuku::RunCommandLine(argc, argv, {kuku::HeadlessHostEntry()});
}
