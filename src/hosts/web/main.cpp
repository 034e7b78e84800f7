// kuku in a web browser: the times-table drill on a page, from a folder of static files.
//
// The browser host implements:
//   ticks               60 a second of real time, asleep on a timer through the quiet ones
//                       until input comes (Asyncify lets the program's waits and polling
//                       loops stay as they are)
//   relative motion     the pointer's movement once a click has captured it (Pointer Lock)
//   absolute positions  each pointer event while it is not captured: touch, pen, a mouse
//                       before its first click; a tap is a press and a release of the left button
//   buttons             left and right
//   keys                the named keys (Escape, Enter, Space, Backspace, Tab, the arrows;
//                       Delete as 127, from codes.js) and printable characters; a held Enter
//                       or Space is one press; the Escape that releases a captured pointer is
//                       the program's Escape too, and so is "やめる", there while the view's
//                       EscapeOffered() says an Escape would end the drill
//   targets             TargetsChanged: window.kuku.targets says choices, answers or none
//   the time of day     the browser's clock and date
//   pictures            a canvas, drawn where the frame changed; blinking text turned by
//                       the page itself while the program sleeps (ShowsBlinking)
//   tones               square waves through Web Audio, from the first click or key on
//   end                 the last picture stays, with a button to start again
//   files               the drill's folder in the browser's storage for the page's origin;
//                       each step on the files in a turn of its own (a lock shared by the
//                       page's tabs), on the latest stored copy, written back at its end;
//                       without storage, kept only while the page is open, and the page says so
//
// A page has no command line: the program runs on this host in the folder of the child
// chosen on the page (the first child's when the device has one), with today's practice first
// when the child chose it beside the name.
#include "hosts/web/web_host.h"
#include "runner/run_on_host.h"

int main() {
  kuku::OpenWebFolder();
  const std::string folder = kuku::ChooseChildFolder();
  const std::unique_ptr<kuku::Host> host = kuku::MakeWebHost(folder);
  const int exit_code = kuku::RunOnHost(*host, folder, std::nullopt, kuku::TodayFirst());
  host->Ended(exit_code);  // also when the program ended without saying so
  return exit_code;
}
