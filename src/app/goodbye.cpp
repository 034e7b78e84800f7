#include "app/goodbye.h"

#include "app/screen_texts.h"
#include "platform/mouse.h"
#include "platform/runtime_error.h"

namespace kuku {

void SayGoodbye(Machine& m) {
  m.ClearScreen();
  PlaceText(m.text, kGoodbyeBox, 6, Said(m, NoticeText::kGoodbye));
  m.screen.Box(184, 96, 424, 208, 7);
  m.screen.Box(200, 112, 408, 192, 7);
  m.screen.Paint(192, 104, 27, 7);  // the band between the boxes
  m.screen.Paint(210, 120, 13, 7);  // inside the inner box, under the text
  m.Wait(2);
  // Both callers have hidden the cursor and removed the driver already; repeating is harmless.
  MouseShowCursor(m, 0);
  MouseRemove(m);
  m.ClearScreen();
  throw ProgramEnd{kExitEnded};
}

}  // namespace kuku
