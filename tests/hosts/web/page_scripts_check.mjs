// The page's script files, checked without a browser: they share one global scope, joined in
// the order src/hosts/web/CMakeLists.txt gives, so each may use only the page's globals made
// before it (a later piece is handed in to it instead), and each says in its opening lines
// which it uses ("// Uses: pageShown, pageNotice."). The tables of words.js hold the same
// words in every language. Run with node: page_scripts_check.mjs SOURCE [BUILD].
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import vm from 'node:vm';

const source = process.argv[2] || process.env.KUKU_SOURCE || '.';
const build = process.argv[3] || process.env.KUKU_BUILD || '';
const page = path.join(source, 'src/hosts/web/page');

// The files in the build's order: the generated codes.js first, then the list of KUKU_WEB_SCRIPTS.
function scriptOrder() {
  const cmake = fs.readFileSync(path.join(source, 'src/hosts/web/CMakeLists.txt'), 'utf8');
  const list = cmake.match(/set\(KUKU_WEB_SCRIPTS([^)]*)\)/);
  assert.ok(list, 'KUKU_WEB_SCRIPTS not found in src/hosts/web/CMakeLists.txt');
  const names = list[1].split(/\s+/).filter((word) => word.endsWith('.js'));
  assert.ok(names.length >= 10, `too few scripts: ${names}`);
  assert.match(cmake, /list\(PREPEND KUKU_WEB_SCRIPTS "\$\{KUKU_PAGE_CODES\}"\)/);
  return [{name: 'codes.js', generated: true}, ...names.map((name) => ({name}))];
}

// The program's code without its comments and the insides of its strings, so that a word
// in either is not taken for a use.
function codeOnly(text) {
  return text.replace(/\/\*[\s\S]*?\*\//g, ' ')
      .replace(/\/\/[^\n]*/g, ' ')
      .replace(/'(?:\\.|[^'\\\n])*'|"(?:\\.|[^"\\\n])*"|`(?:\\.|[^`\\])*`/g, "''");
}

function read(file) {
  if (!file.generated) return fs.readFileSync(path.join(page, file.name), 'utf8');
  const generated = build === '' ? '' : path.join(build, 'generated/codes.js');
  if (generated !== '' && fs.existsSync(generated)) return fs.readFileSync(generated, 'utf8');
  return 'const pageCodes = {};';  // kuku-page-codes writes this one global
}

const files = scriptOrder().map((file) => {
  const text = read(file);
  const code = codeOnly(text);
  const made = [...code.matchAll(/^(?:const|let|var|(?:async\s+)?function|class)\s+([A-Za-z_$][\w$]*)/gm)]
      .map((match) => match[1]);
  return {...file, text, code, made};
});

const madeBy = new Map();
files.forEach((file, place) => file.made.forEach((name) => madeBy.set(name, place)));

function used(file) {
  return [...madeBy.keys()].filter((name) => !file.made.includes(name) &&
      new RegExp(`(^|[^\\w$.])${name.replace('$', '\\$')}\\b`).test(file.code));
}

test('each script uses only the page globals made before it in the build', () => {
  const late = [];
  files.forEach((file, place) => {
    for (const name of used(file)) {
      if (madeBy.get(name) > place) {
        late.push(`${file.name} uses ${name}, made later by ${files[madeBy.get(name)].name}`);
      }
    }
  });
  assert.deepEqual(late, []);
});

test("each script's opening lines say which page globals it uses", () => {
  const wrong = [];
  for (const file of files.filter((file) => !file.generated)) {
    const said = file.text.match(/^\/\/ Uses: ([^\n]*)$/m);
    const named = said === null || said[1] === 'nothing.' ? [] :
        said[1].replace(/\.$/, '').split(/,\s*/);
    const actual = used(file).sort();
    if (said === null) wrong.push(`${file.name} says nothing of what it uses (${actual.join(', ')})`);
    else if (JSON.stringify([...named].sort()) !== JSON.stringify(actual)) {
      wrong.push(`${file.name} says it uses ${named.join(', ')}; it uses ${actual.join(', ')}`);
    }
  }
  assert.deepEqual(wrong, []);
});

test("words.js's tables hold the same words in every language", () => {
  const words = files.find((file) => file.name === 'words.js');
  const table = vm.runInNewContext(`${words.text}\npageWords;`);
  const languages = Object.keys(table);
  assert.ok(languages.includes('ja') && languages.includes('en'), languages.join(', '));
  const first = Object.keys(table.ja).sort();
  for (const language of languages) {
    const keys = Object.keys(table[language]).sort();
    assert.deepEqual(keys.filter((key) => !first.includes(key)), [], `only in ${language}`);
    assert.deepEqual(first.filter((key) => !keys.includes(key)), [], `missing in ${language}`);
    for (const key of keys) {
      assert.equal(typeof table[language][key], 'string', `${language}.${key}`);
    }
  }
});
