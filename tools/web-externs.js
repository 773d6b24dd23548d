// The names Closure Compiler must keep in the browser build's JavaScript,
// for tools/web-build.sh: the game's JavaScript (platform/web's EM_JS
// blocks) shares its objects with the page (index.html sets
// Module.firstFrame, and its moloStopped and moloLanguageFile are called
// from the game), the tests and the benchmarks (Module.firstFrameAt,
// Module.molo.audio). Closure renames every property it is not told of, so
// each property name the sources use is kept, and each of the page's
// functions the game calls is declared.
//   node tools/web-externs.js platform/web/*.cpp > EXTERNS.js
'use strict';
const fs = require('fs');

function main() {
  const files = process.argv.slice(2);
  if (files.length === 0) throw new Error('no source given');
  const properties = new Set();
  const pageFunctions = new Set();
  for (const file of files) {
    const text = fs.readFileSync(file, 'utf8');
    for (const match of text.matchAll(/\.([A-Za-z_$][\w$]*)/g)) properties.add(match[1]);
    for (const match of text.matchAll(/(?<![.\w'"])(molo[A-Z][\w$]*)\s*\(/g)) pageFunctions.add(match[1]);
  }
  const lines = ['// Made by tools/web-externs.js from the game\'s JavaScript.', '/** @externs */'];
  for (const name of [...pageFunctions].sort()) lines.push(`/** @type {function(...*):*} */ var ${name};`);
  lines.push('/** @const */ var moloShared = {};');
  for (const name of [...properties].sort()) lines.push(`moloShared.${name};`);
  process.stdout.write(`${lines.join('\n')}\n`);
}

try {
  main();
} catch (error) {
  console.error(`web-externs.js: ${error.message}`);
  process.exit(1);
}
