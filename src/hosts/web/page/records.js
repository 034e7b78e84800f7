// A child's record and the class overview on the page: "download" writes the chosen child's
// record (the report with the files inside, as kuku export makes it), "import" puts a record
// chosen with the file picker in place (as kuku import), and "class" makes the overview of
// many records chosen at once (as kuku report --class), with its table as CSV for a spreadsheet
// (as --csv writes it). The C++ of the grown-ups' program (grown_ups.js) does the work; this
// file only hands the files over through that program's file system, and says what happened
// in the page's words: the C++ names the kind of each outcome, with its own English after a
// tab for the console and the tests.
// Uses: pageChildren, pageCodes, pageFiles, pageGrownUps, pageLanguage, pageNotice, pageShown, pageWithText, pageWord.
const pageRecords = (() => {
  const download = document.getElementById('record-download');
  const importButton = document.getElementById('record-import');
  const importFile = document.getElementById('record-import-file');
  const classButton = document.getElementById('class-view');
  const classFiles = document.getElementById('class-files');
  const classOpen = document.getElementById('class-open');
  const classCsv = document.getElementById('class-csv');
  const recordsSaid = document.getElementById('records-said');

  // The grown-ups' program's own files, where the calls read and write.
  const files = () => pageGrownUps.loaded().FS;
  const message = () => files().readFile('/report/message.txt', {encoding: 'utf8'});
  // The kind of the outcome the message names, and the table's word for it.
  const kOutcomes = {
    imported: 'imported', already: 'importedAlready', notRecord: 'notRecord',
    damaged: 'damagedRecord', newer: 'newerRecord', badName: 'recordName', unwritten: 'notWritten',
    noPractice: 'noPractice', unmade: 'noRecord',
  };
  const outcomeWords = (said = message()) => {
    const word = kOutcomes[said.split('\t')[0]];
    return word === undefined ? '' : pageLanguage.words()[word];
  };
  function sayHere(words) {
    recordsSaid.textContent = words;
    recordsSaid.hidden = false;
  }
  const pageUrl = (path, type = 'text/html;charset=utf-8') =>
      URL.createObjectURL(new Blob([files().readFile(path)], {type}));

  // Made at the click, from the folder as it is then; the link's own click saves it.
  let recordUrl = null;
  download.addEventListener('click', (event) => {
    const child = pageChildren.chosen() || {folder: pageFiles.folder(), name: ''};
    const program = pageGrownUps.loaded();
    if (program === null) {  // not loaded when the room opened: tried again for the next click
      event.preventDefault();
      sayHere(pageLanguage.words().noRecord);
      pageGrownUps.ready().catch(() => {});
      return;
    }
    pageGrownUps.copyFolder(child.folder);
    const written = pageWithText([child.folder, child.name], (texts) =>
      program._kuku_write_record(texts[0].copy, texts[1].copy), program);
    if (written !== 0) {
      event.preventDefault();
      sayHere(outcomeWords() || pageLanguage.words().noRecord);
      console.warn('kuku: no record:', message());
      return;
    }
    if (recordUrl !== null) URL.revokeObjectURL(recordUrl);
    recordUrl = pageUrl('/report/record.html');
    download.href = recordUrl;
    download.download = message();
  });

  const bytesOf = async (file) => new Uint8Array(await file.arrayBuffer());
  // The longest record's page the C++ reads (codes.js has it from the program).
  const tooLarge = (file) => file.size > pageCodes.largestRecordPage;
  const kLargestMegabytes = Math.floor(pageCodes.largestRecordPage / (1024 * 1024));
  const folderOf = (path) => {
    try {
      files().mkdir(path);
    } catch (error) {  // there already
    }
  };

  // The import works on copies of the child's files in the grown-ups' program, and what it
  // changed is written back into the drill's, each file whole, to go to storage together.
  const kCopies = '/import/folder';
  const kRecord = '/import/record.html';
  const isCarried = (name) =>
      name === 'test.dat' || name === 'history.csv' || name.startsWith('test.dat.backup-');
  const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
  const filesOf = (system, folder) => system.readdir(folder).filter(isCarried);

  function copyIn(folder) {
    const theirs = files();
    folderOf('/import');
    folderOf(kCopies);
    for (const name of filesOf(theirs, kCopies)) theirs.unlink(kCopies + '/' + name);
    for (const name of filesOf(FS, folder)) {
      theirs.writeFile(kCopies + '/' + name, FS.readFile(folder + '/' + name));
    }
  }

  function copyBack(folder) {
    for (const name of filesOf(files(), kCopies)) {
      const bytes = files().readFile(kCopies + '/' + name);
      let present = null;
      try {
        present = FS.readFile(folder + '/' + name);
      } catch (error) {  // a new file
      }
      if (present === null || !sameBytes(present, bytes)) {
        FS.writeFile(folder + '/' + name, bytes);
      }
    }
  }

  // A record into the child it names, as kuku import puts it: a child the device does not
  // have yet is made; a record without a name goes to the first child. {code, message, made}.
  async function importRecord(file) {
    let program;
    try {
      program = await pageGrownUps.ready();
    } catch (error) {
      console.warn('kuku: no import:', error && error.message);
      return {code: 1, message: '', made: false};
    }
    folderOf('/import');
    program.FS.writeFile(kRecord, await bytesOf(file));
    if (program._kuku_record_child() !== 0) return {code: 2, message: message(), made: false};
    const place = await pageChildren.placeFor(message());
    // A step on the child's files like the drill's own: the latest stored copy comes in under
    // the child's lock, and what changed goes back to storage before the lock goes.
    await pageFiles.beginStep(place.folder);
    let code = 1;
    let said = '';
    try {
      copyIn(place.folder);
      code = program._kuku_import_record();
      said = message();  // before anything else the room makes can say its own
      if (code === 0) copyBack(place.folder);
    } finally {
      await pageFiles.endStep();
    }
    await pageChildren.imported(place, code === 0);
    return {code, message: said, made: place.made && code === 0};
  }

  // The chooser's import says what happened in the chooser; the line's, below the picture.
  let saying = sayHere;
  importButton.addEventListener('click', () => {
    saying = sayHere;
    importFile.click();
  });
  importFile.addEventListener('change', async () => {
    const file = importFile.files[0];
    importFile.value = '';
    if (!file) return;
    // A file far longer than any record is refused by its size at once, unread, as kuku
    // import refuses it; any other is read whole first, which a large one takes a while for.
    if (tooLarge(file)) {
      pageShown.imports.push({code: 2, message: 'tooLarge\tnot a child\'s record (far too long)'});
      const words = pageLanguage.words();
      saying(words.notImported + ' ' + pageWord(words, 'tooLarge', {most: kLargestMegabytes}));
      return;
    }
    saying(pageLanguage.words().importReading);
    let outcome;
    try {
      outcome = await importRecord(file);
    } catch (error) {  // a file the browser could not read, or no memory for it
      console.warn('kuku: no import:', error && (error.name || error.message));
      outcome = {code: 1, message: '', made: false};
    }
    pageShown.imports.push({code: outcome.code, message: outcome.message});
    const words = pageLanguage.words();
    const said = [outcome.code === 0 ? '' : words.notImported, outcomeWords(outcome.message)];
    if (outcome.made && pageChildren.chosen() !== null) said.push(words.childAdded);
    saying(said.filter((part) => part !== '').join(' '));
  });

  // The file picker, for the chooser: what it imports is said by the function given.
  function pick(say) {
    saying = say;
    importFile.click();
  }

  let classUrl = null;
  let csvUrl = null;
  classButton.addEventListener('click', () => classFiles.click());
  classFiles.addEventListener('change', async () => {
    const chosen = Array.from(classFiles.files);
    classFiles.value = '';
    if (chosen.length === 0) return;
    let program;
    try {
      program = await pageGrownUps.ready();
    } catch (error) {
      pageNotice.say(pageLanguage.words().noClass);
      return;
    }
    folderOf('/class');
    // Each under its own name, told apart by its place when two share one.
    for (let i = 0; i < chosen.length; ++i) {
      const name = chosen[i].name.replace(/[\/\\]/g, '_');
      // One far too long for a record is left out unread (empty, it is none).
      program.FS.writeFile('/class/' + String(i).padStart(6, '0') + '-' + name,
          tooLarge(chosen[i]) ? new Uint8Array(0) : await bytesOf(chosen[i]));
    }
    // The page's language is the first child's folder's.
    pageGrownUps.copyFolder(pageFiles.folder());
    if (program._kuku_write_class() !== 0) {
      pageNotice.say(pageLanguage.words().noClass);
      return;
    }
    // The files left out, by their names.
    const left = message().split('\n').filter((name) => name !== '');
    if (left.length > 0) {
      pageNotice.say(pageWord(pageLanguage.words(), 'leftOut', {detail: left.join(', ')}));
    }
    if (classUrl !== null) URL.revokeObjectURL(classUrl);
    classUrl = pageUrl('/report/class.html');
    classOpen.href = classUrl;
    classOpen.hidden = false;
    if (csvUrl !== null) URL.revokeObjectURL(csvUrl);
    csvUrl = pageUrl('/report/class.csv', 'text/csv;charset=utf-8');
    classCsv.href = csvUrl;
    classCsv.hidden = false;
    pageShown.classPages += 1;
  });

  pageShown.imports = [];  // each import's code and message
  pageShown.classPages = 0;  // class overviews made
  pageChildren.importWith(pick);
  return {pick};
})();
