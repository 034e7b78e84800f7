// The children of the device, and the chooser of the one who practises. The first child's
// files are the stored folder itself, where they were before there were children, so that
// nobody's progress moves; each other child's are in children/NAME, as on the desktop. With
// one child there is no chooser: the drill starts at once. Names follow the desktop's rules,
// checked by the program's own code. A record imported makes the child it names, if new.
// The chooser speaks the language the first child's folder keeps: the family's choice on
// this device, before anyone is chosen.
// Uses: pageFiles, pageNotice, pageRestart, pageShown, pageWithText, pageWord.
// Handed in later: the page's language (language.js), a record's import (records.js).
const pageChildren = (() => {
  // Handed in by the later pieces they come from: the page's language (language.js), and the
  // import of a record (records.js).
  let language = null;
  let pick = null;
  const kFirstNameFile = 'name.txt';  // the first child's name, once there is a second child
  const chooser = document.getElementById('chooser');
  const list = document.getElementById('children');
  const form = document.getElementById('add-child');
  const firstRow = document.getElementById('first-name-row');
  const firstInput = document.getElementById('first-name');
  const newInput = document.getElementById('new-name');
  const problem = document.getElementById('name-problem');
  const addButton = document.getElementById('add-child-button');
  const addLine = document.getElementById('add-child-line');
  const cancel = document.getElementById('add-cancel');
  const importButton = document.getElementById('chooser-import');
  const said = document.getElementById('chooser-said');
  const whose = document.getElementById('child');
  const switchChild = document.getElementById('choose-child');
  const childrenSaid = document.getElementById('children-said');
  const roomPart = document.getElementById('room-children');

  // Today's practice beside each name (and on the first menu's bar, today.js), unless the
  // grown-ups turned it off on this device with the switch in their room.
  const kTodayOffFile = 'today-off';  // in the first child's folder: the switch is off
  const todaySwitch = document.getElementById('today-offered');
  let today = false;  // the child chose today's practice

  let mount = null;
  let chosen = null;  // {folder, name} of the child who practises, once the drill runs
  let picked = null;  // resolves the chooser with a child

  // The table's word for each kind of refusal the program's name rule gives.
  const kRefusals = {
    empty: 'nameEmpty', text: 'nameNotText', character: 'nameCharacter', control: 'nameControl',
    long: 'nameLong', space: 'nameSpace', lookAlike: 'nameLookAlike',
  };

  // {name} as the folder is called, or {error} in the page's words (and the rule's own
  // English, {reason}, for the console).
  function check(text) {
    const answer = pageWithText([text], (texts) =>
      UTF8ToString(Module._kuku_check_child_name(texts[0].copy, texts[0].length)));
    if (answer[0] === '+') return {name: answer.slice(1)};
    const [kind, detail, reason] = answer.slice(1).split('\t');
    const word = kRefusals[kind] || 'nameNotText';
    return {error: pageWord(language.words(), word, {detail}), reason};
  }

  function firstName() {
    let name = '';
    try {
      name = new TextDecoder().decode(FS.readFile(mount + '/' + kFirstNameFile)).trim();
    } catch (error) {
      return '';
    }
    return check(name).name === name ? name : '';
  }

  // Names in the order a family counts them: こ2 before こ10.
  const naturally = new Intl.Collator(undefined, {numeric: true});

  // Only folders a name could have made: anything else there is no child, in natural order.
  function others() {
    let names = [];
    try {
      names = FS.readdir(mount + '/children');
    } catch (error) {
      return [];
    }
    return names.filter((name) => name !== '.' && name !== '..' &&
        FS.isDir(FS.stat(mount + '/children/' + name).mode) && check(name).name === name)
        .sort(naturally.compare);
  }

  function all() {
    return [{folder: mount, name: firstName()}].concat(
        others().map((name) => ({folder: mount + '/children/' + name, name})));
  }

  function todayOffered() {
    try {
      FS.stat(mount + '/' + kTodayOffFile);
      return false;
    } catch (error) {
      return true;
    }
  }

  // How many facts today's practice of a child's folder holds: a child with nothing to
  // practise today gets no mark.
  const todaysFacts = (folder) =>
    pageWithText([folder], (texts) => Module._kuku_todays_facts(texts[0].copy));

  function showChildren() {
    list.replaceChildren();
    const pickWith = (child, withToday) => {
      if (picked === null) return;
      const resolve = picked;
      picked = null;
      chooser.hidden = true;
      today = withToday;
      resolve(child);
    };
    todaySwitch.checked = todayOffered();
    for (const child of all()) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = child.name || language.words().unnamed;
      button.addEventListener('click', () => pickWith(child, false));
      list.append(button);
      if (!todaySwitch.checked || todaysFacts(child.folder) === 0) continue;
      // One tap to today's practice, with no word to read: a big play mark beside the name. A
      // link that acts as a button, so that the name buttons stay the chooser's only buttons.
      const go = document.createElement('a');
      go.href = '#';
      go.className = 'today';
      go.setAttribute('role', 'button');
      go.setAttribute('aria-label', language.words().todayGo);
      go.title = language.words().todayGo;
      go.textContent = '▶';
      go.addEventListener('click', (event) => {
        event.preventDefault();
        pickWith(child, true);
      });
      go.addEventListener('keydown', (event) => {
        if (event.key !== ' ') return;
        event.preventDefault();
        pickWith(child, true);
      });
      list.append(go);
    }
  }

  // The grown-ups' switch, in their room: kept in the first child's folder, for every child of
  // the device.
  todaySwitch.addEventListener('change', async () => {
    await pageFiles.beginStep(mount);
    try {
      if (todaySwitch.checked) {
        try {
          FS.unlink(mount + '/' + kTodayOffFile);
        } catch (error) {
          // already on
        }
      } else {
        FS.writeFile(mount + '/' + kTodayOffFile, 'off\n');
      }
    } finally {
      await pageFiles.endStep();
    }
    if (picked !== null) showChildren();
  });

  function say(words, detail) {
    problem.textContent = detail ? words + ' ' + detail : words;
    problem.hidden = false;
  }

  // The form opens where it was asked for: on the chooser, or in the grown-ups' room.
  function openForm(inRoom) {
    if (inRoom) {
      roomPart.append(form);
      childrenSaid.hidden = true;
      firstRow.hidden = firstName() !== '';
      firstInput.value = '';
      newInput.value = '';
      problem.hidden = true;
      form.hidden = false;
      addLine.hidden = true;
      (firstRow.hidden ? newInput : firstInput).focus();
      return;
    }
    list.after(form);
    said.hidden = true;
    firstRow.hidden = firstName() !== '';
    firstInput.value = '';
    newInput.value = '';
    problem.hidden = true;
    form.hidden = false;
    addButton.hidden = true;
    list.hidden = chosen !== null;
    chooser.hidden = false;
    (firstRow.hidden ? newInput : firstInput).focus();
  }

  function closeForm() {
    form.hidden = true;
    problem.hidden = true;
    addLine.hidden = false;
    if (form.parentElement === roomPart) {
      addLine.focus();
      return;
    }
    addButton.hidden = false;
    list.hidden = false;
    if (chosen !== null) chooser.hidden = true;
  }

  // A new child's folder (with the pictures) in the child's own turn, and the first child's
  // name in the first child's.
  async function add(first, name) {
    if (first !== null) {
      await pageFiles.beginStep(mount);
      try {
        FS.writeFile(mount + '/' + kFirstNameFile, first + '\n');
      } finally {
        await pageFiles.endStep();
      }
    }
    await pageFiles.prepare(mount + '/children/' + name);
  }

  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    const naming = !firstRow.hidden;
    const first = naming ? check(firstInput.value) : {name: firstName()};
    const added = check(newInput.value);
    for (const answer of [first, added]) {
      if (answer.error) {
        say(language.words().nameRefused, answer.error);
        return;
      }
    }
    if (added.name === first.name || others().includes(added.name)) {
      say(language.words().nameTaken, '');
      return;
    }
    await add(naming ? first.name : null, added.name);
    // The drill runs in one child's folder: the page starts again, at the chooser.
    if (chosen !== null) {
      if (pageRestart.at(location.href)) {
        closeForm();
        pageNotice.say(language.words().childAdded);
      }
      return;
    }
    closeForm();
    showChildren();
  });
  addButton.addEventListener('click', () => openForm(false));
  addLine.addEventListener('click', () => openForm(true));
  // Another child practises in another folder: the page starts again at the chooser, but not
  // in the middle of a set, which it would cut short.
  switchChild.addEventListener('click', () => {
    if (pageShown.targets === 'answers' && pageShown.ended === null) {
      childrenSaid.textContent = language.words().notNow;
      childrenSaid.hidden = false;
      return;
    }
    location.reload();
  });
  cancel.addEventListener('click', closeForm);
  importButton.addEventListener('click', () => pick((words) => {
    said.textContent = words;
    said.hidden = false;
  }));

  const hasPractice = (folder) => ['test.dat', 'history.csv'].some((name) => {
    try {
      FS.stat(folder + '/' + name);
      return true;
    } catch (error) {
      return false;
    }
  });

  // Where a record of the child so named goes ('' for a record without a name: the first
  // child), as {folder, made, naming}; a new child's folder is made. On a device where nobody
  // has practised or been named yet, the first child is the one the record names, so that a
  // child's record brought to a new tablet needs no chooser.
  async function placeFor(name) {
    if (name === '' || name === firstName()) return {folder: mount, made: false, naming: null};
    if (others().includes(name)) {
      return {folder: mount + '/children/' + name, made: false, naming: null};
    }
    if (firstName() === '' && others().length === 0 && !hasPractice(mount)) {
      return {folder: mount, made: true, naming: name};
    }
    const folder = mount + '/children/' + name;
    await pageFiles.prepare(folder);
    return {folder, made: true, naming: null};
  }

  // After an import into the place: the first child named by the record, and the chooser with
  // the child in it.
  async function imported(place, done) {
    if (done && place.naming !== null) {
      await pageFiles.beginStep(mount);
      try {
        FS.writeFile(mount + '/' + kFirstNameFile, place.naming + '\n');
      } finally {
        await pageFiles.endStep();
      }
    }
    if (!chooser.hidden && !list.hidden) showChildren();
  }
  // Escape in the form leaves the form, not the drill.
  form.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    event.stopPropagation();
    event.preventDefault();
    closeForm();
  });

  // The folder the drill runs in: the only child's, or the one chosen.
  async function choose() {
    mount = pageFiles.folder();
    language.showFor(mount);
    const children = all();
    todaySwitch.checked = todayOffered();
    let child = children[0];
    if (children.length > 1) {
      child = await new Promise((resolve) => {
        picked = resolve;
        showChildren();
        chooser.hidden = false;
      });
    }
    await pageFiles.prepare(child.folder);
    chosen = child;
    if (child.name !== '') {
      // The page's words with the child's name in them, in the child's language.
      whose.dataset.word = 'whose';
      whose.dataset.name = child.name;
      whose.hidden = false;
    }
    switchChild.hidden = children.length < 2;
    pageShown.child = child.name;
    return child.folder;
  }

  return {
    choose, chosen: () => chosen, placeFor, imported, todayFirst: () => today, todaysFacts,
    speakWith: (theirs) => (language = theirs),
    importWith: (theirs) => (pick = theirs),
  };
})();
