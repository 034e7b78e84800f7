// The page as the program's host: the few plain functions web_host.cpp calls, the end with
// its button to start again, and the report for parents.
Module.kukuHost = (() => {
  const again = document.getElementById('again');
  const report = document.getElementById('report');

  // The program's writes go back to storage whenever it sleeps: then no file is half-written.
  function sleepTicks(start, tick, most) {
    pageFiles.saveSoon();
    return pageTicks.sleep(start, tick, most);
  }

  function ended(exitCode) {
    pageShown.ended = exitCode;
    pagePointer.letGo();
    pageFiles.saveSoon();
    again.hidden = false;
    pagePicture.fit();
  }

  again.addEventListener('click', () => location.reload());

  // What the screen's targets are for, as web_host.cpp numbers TargetKind.
  const kTargetKinds = ['none', 'choices', 'answers'];
  function targets(kind) {
    pageShown.targets = kTargetKinds[kind] || 'none';
  }

  // The report for parents, made from the folder as it is now and opened as a page of its own.
  let reportUrl = null;
  report.addEventListener('click', (event) => {
    if (Module._kuku_write_report() !== 0) {
      event.preventDefault();
      pageNotice.say('れんしゅうのようすが つくれません — the report could not be made.');
      return;
    }
    if (reportUrl !== null) URL.revokeObjectURL(reportUrl);
    const page = FS.readFile('/report/report.html');
    reportUrl = URL.createObjectURL(new Blob([page], {type: 'text/html;charset=utf-8'}));
    report.href = reportUrl;
  });

  Module.onAbort = (what) => pageNotice.say('kuku が とまりました — kuku stopped: ' + what);

  return {
    openFolder: pageFiles.open,
    sleepTicks,
    takeInput: pageInput.take,
    timeOfDay: pageTicks.timeOfDay,
    present: pagePicture.present,
    tone: pageSound.tone,
    ended,
    targets,
  };
})();
