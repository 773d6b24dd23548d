// What the browser build's wasm holds, by part, for bench/web.sh:
//   node bench/wasm_parts.js NAMED.wasm [SHIPPED.wasm]
// NAMED.wasm is the game linked with its functions' names kept
// (--profiling-funcs); each function's code is counted for the source
// folder that defines it (emnm on the objects beside it in ../, the
// build's obj folder), or else for the library it comes from by its name:
// the C++ library, the C library, Asyncify's own. The data (the font, the
// texts, the tables) is one part. SHIPPED.wasm, when given, is the file the
// page serves, for its size beside the sum.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

// The sections of a wasm file: [id, name, start, end] each, and the reader.
function sections(bytes) {
  let at = 8;
  const leb = () => {
    let value = 0, shift = 0, byte;
    do {
      byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      shift += 7;
    } while (byte & 0x80);
    return value;
  };
  const found = [];
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = leb();
    const start = at;
    let name = '';
    if (id === 0) {
      const length = leb();
      name = bytes.subarray(at, at + length).toString();
    }
    found.push({id, name, start, end: start + size, size});
    at = start + size;
  }
  return {found, leb, seek: (to) => { at = to; }, where: () => at};
}

// Each defined function's body size and name.
function functions(bytes) {
  const {found, leb, seek, where} = sections(bytes);
  let imported = 0;
  const names = {};
  const sizes = [];
  for (const section of found) {
    seek(section.start);
    if (section.id === 2) {
      for (let count = leb(), i = 0; i < count; ++i) {
        seek(where() + leb());
        seek(where() + leb());
        const kind = bytes[where()];
        seek(where() + 1);
        if (kind === 0) {
          leb();
          ++imported;
        } else if (kind === 1) {
          seek(where() + 1);
          if (bytes[where()] & 1) { seek(where() + 1); leb(); }
          else { seek(where() + 1); }
          leb();
        } else if (kind === 2) {
          const flags = bytes[where()];
          seek(where() + 1);
          leb();
          if (flags & 1) leb();
        } else {
          seek(where() + 2);
        }
      }
    } else if (section.id === 10) {
      for (let count = leb(), i = 0; i < count; ++i) {
        const size = leb();
        sizes.push([imported + i, size]);
        seek(where() + size);
      }
    } else if (section.id === 0 && section.name === 'name') {
      seek(section.start + 1 + 4);
      while (where() < section.end) {
        const kind = bytes[where()];
        seek(where() + 1);
        const size = leb();
        const end = where() + size;
        if (kind === 1) {
          for (let count = leb(), i = 0; i < count; ++i) {
            const index = leb();
            const length = leb();
            names[index] = bytes.subarray(where(), where() + length).toString();
            seek(where() + length);
          }
        }
        seek(end);
      }
    }
  }
  return {found, list: sizes.map(([index, size]) => [names[index] || `#${index}`, size])};
}

// The source folder of each function the game's objects define, by its
// demangled name.
function folders(objectDir) {
  const owner = new Map();
  for (const name of fs.readdirSync(objectDir).filter((file) => file.endsWith('.o')).sort()) {
    const file = name.replace(/\.o$/, '');
    // The generated tables first: language_order would pass for language/.
    const folder = /^(font_data|catalogue_web|language_order|shaped_web)/.test(file) ? 'generated tables'
                 : /^(activities|game|language|settings|shell|toolkit)_/.test(file) ? file.split('_')[0]
                 : /^platform_web_/.test(file) ? 'platform/web'
                 : /^platform_/.test(file) ? 'platform'
                 : /^main/.test(file) ? 'main.cpp' : 'other';
    const out = childProcess.execFileSync('emnm', ['-C', '--defined-only', path.join(objectDir, name)],
                                          {encoding: 'utf8', env: {...process.env, NODE_PATH: '/usr/share/nodejs'}});
    for (const line of out.split('\n')) {
      const match = line.match(/^\S*\s+[Tt]\s+(.*)$/);
      if (match && !owner.has(match[1])) owner.set(match[1], folder);
    }
  }
  return owner;
}

// The part of a function that no object of the game defines, by its name.
function libraryOf(name) {
  if (/^asyncify_|^__asyncify/.test(name)) return 'Asyncify';
  if (/(^|[\s<(])std::|__cxxabiv1|^__cxa_|^operator (new|delete)|^__gxx|^_Unwind|^__cxx/.test(name)) return 'C++ library';
  return 'C library and the runtime';
}

function main() {
  const [named, shipped] = process.argv.slice(2);
  const bytes = fs.readFileSync(named);
  const {found, list} = functions(bytes);
  const owner = folders(path.join(path.dirname(named), '..'));
  const parts = new Map();
  const add = (part, size) => parts.set(part, (parts.get(part) || 0) + size);
  for (const [name, size] of list) {
    const folder = owner.get(name) || owner.get(name.replace(/^[^(]*\s(?=[\w:]+\()/, ''));
    add(folder ? `the game: ${folder}` : libraryOf(name), size);
  }
  const codeSection = found.find((section) => section.id === 10);
  const dataSection = found.find((section) => section.id === 11);
  const counted = [...parts.values()].reduce((sum, size) => sum + size, 0);
  add('code section framing', codeSection.size - counted);
  add('data: the font, the texts, the tables', dataSection ? dataSection.size : 0);
  const named_ = new Set([10, 11, 0]);
  add('types, imports, exports, tables', found.filter((section) => !named_.has(section.id)).reduce((sum, s) => sum + s.size, 0));
  const total = [...parts.values()].reduce((sum, size) => sum + size, 0);
  console.log(`the wasm by part (linked with names kept, names not counted): ${total.toLocaleString('en')} bytes`);
  for (const [part, size] of [...parts.entries()].sort((a, b) => b[1] - a[1]))
    console.log(`  ${part.padEnd(40)} ${size.toLocaleString('en').padStart(9)} bytes  ${(100 * size / total).toFixed(1).padStart(5)} %`);
  if (shipped) console.log(`  the page's molo.wasm (wasm-opt -Oz): ${fs.statSync(shipped).size.toLocaleString('en')} bytes`);
}

main();
