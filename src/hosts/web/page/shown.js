// What the page shows, published on window.kuku for the page's own tests and for anyone
// curious. Each part of the page fills in its own fields.
// Uses: nothing.
const pageShown = {
  text: '',            // the text layer, 25 rows of UTF-8
  texts: [],           // the last few text layers shown, oldest first
  blinkShown: true,    // blinking text in its visible phase
  frames: 0,           // pictures drawn
  firstFrameMs: null,  // since the page's start
  ticks: 0,            // the ticks passed (ticks.js: taken by the program, and of its sleep)
  wakeUps: 0,          // times the program woke to take them
  inputs: 0,           // pointer and key events that came
  inputsTaken: 0,      // those the program took at its ticks
  locked: false,       // the pointer captured
  storage: null,       // true: the folder is kept; false: it is not
  saves: 0,            // writes of the folder back to storage
  storeFailures: 0,    // saves and loads the store refused
  saved: () => true,   // every write of the program's is in storage
  notices: [],         // what the page said below the picture
  ended: null,         // the exit code, once the program ended
  child: null,         // the name of the child who practises ('' for the first, unnamed)
  persisted: null,     // whether the browser keeps the storage for good
  privateWindow: null,  // a private window, whose storage goes when it closes (where known)
  restartAsked: false,  // the page starts again at the set's end (a language, a child added)
  targets: 'none',     // what the screen's targets are for: 'choices', 'answers' or 'none'
  escapeOffered: false,  // an Escape would end the drill now: the "やめる" button is there
  todayOnBar: false,   // the bar's ▶ of today's practice is there (the first menu)
  offline: null,       // true: the page's files are kept for a start with no network
  picture: null,       // how it is scaled: {scale (across), scaleDown, whole, barBeside, turnHint}
  soundOptions: null,  // the options the sound's context was made with
  files: () => [],     // the names in the drill's folder
  readFile: () => null,  // a file of the drill's folder as bytes, or null
};
window.kuku = pageShown;
