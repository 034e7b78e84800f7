// The page as the program's host: the few plain functions web_host.cpp calls, the end with
// its large button to start again over the picture, and the report for parents.
// Uses: pageChildren, pageCodes, pageFiles, pageGrownUps, pageInput, pageLanguage, pageNotice, pageOffline, pagePicture, pagePointer, pageRestart, pageShown, pageSound, pageSpeech, pageStop, pageTicks, pageToday, pageWithText.
Module.kukuHost = (() => {
  const again = document.getElementById('again');
  const report = document.getElementById('report');

  // The program runs by now: the page's files are all loaded, and may be kept for the next
  // start.
  async function openFolder(folder) {
    pageOffline.running();
    await pageFiles.open(folder);
  }

  let runFolder = null;

  async function chooseChild() {
    runFolder = await pageChildren.choose();
    await pageLanguage.start(runFolder);
    return runFolder;
  }

  function ended(exitCode) {
    pageShown.ended = exitCode;
    pageRestart.screenChanged();
    pagePointer.letGo();
    pageStop.end();
    again.hidden = false;
    again.focus({preventScroll: true});
  }

  again.addEventListener('click', () => location.reload());

  // What the screen's targets are for, as the program numbers TargetKind (codes.js).
  function targets(kind) {
    pageShown.targets = pageCodes.targets[kind] || 'none';
    pageToday.targets(pageShown.targets);
    pageRestart.screenChanged();
  }

  // The report for parents, made from the folder as it is now and opened as a page of its own.
  // What another tab saved comes in whenever this one comes to the front.
  const refresh = () => {
    if (runFolder !== null && !document.hidden) pageFiles.refresh(runFolder);
  };
  document.addEventListener('visibilitychange', refresh);
  window.addEventListener('focus', refresh);
  let reportUrl = null;
  report.addEventListener('click', (event) => {
    const child = pageChildren.chosen();
    // The grown-ups' program makes it: loaded when the room opened, or tried again now for the
    // next click.
    const program = pageGrownUps.loaded();
    if (program === null) pageGrownUps.ready().catch(() => {});
    else if (child !== null) pageGrownUps.copyFolder(child.folder);
    const written = child === null || program === null ? 1 :
      pageWithText([child.folder, child.name], (texts) => program._kuku_write_child_report(
          texts[0].copy, texts[1].copy, pageFiles.storageKind()), program);
    if (written !== 0) {
      event.preventDefault();
      pageNotice.say(pageLanguage.words().noReport);
      return;
    }
    if (reportUrl !== null) URL.revokeObjectURL(reportUrl);
    const page = program.FS.readFile('/report/report.html');
    reportUrl = URL.createObjectURL(new Blob([page], {type: 'text/html;charset=utf-8'}));
    report.href = reportUrl;
  });

  // The child sees plain words and the button to start again; what went wrong is for the
  // browser's console.
  Module.onAbort = (what) => {
    console.error('kuku stopped:', what);
    pageNotice.say(pageLanguage.words().stopped);
    pageStop.end();
    again.hidden = false;
  };

  // The program offers Escape while a question waits, and says which question it is.
  function offerEscape(offered, a, b, number, of) {
    offered = Boolean(offered);
    pageStop.offer(offered);
    pageSpeech.asked(offered ? {a, b, k: number, n: of} : null);
  }

  return {
    openFolder,
    chooseChild,
    todayFirst: () => pageChildren.todayFirst(),
    beginFileStep: pageFiles.beginStep,
    endFileStep: pageFiles.endStep,
    stored: () => pageShown.saved(),
    whenStored: pageFiles.whenStored,
    sleepTicks: pageTicks.sleep,
    takeInput: pageInput.take,
    timeOfDay: pageTicks.timeOfDay,
    present: pagePicture.present,
    blinking: pagePicture.setBlinking,
    tone: pageSound.tone,
    ended,
    targets,
    offerEscape,
  };
})();
