// Packs the browser build's page after emcc has linked it, for
// tools/web-build.sh:
//   node tools/web-pack.js PAGE_DIR NAME=FILE ...
// - molo.data: the game's data files (the help text, the pictures, the
//   presets), each NAME=FILE put at /NAME (presets/calm.conf: in a folder),
//   in one file the page unpacks before the game starts:
//     molo-data 1\n
//     NAME BYTES\n ...               one line per file
//     \n                             then the files' bytes, one after another
// - molo.js.gz, molo.wasm.gz, molo.data.gz beside the files as they are:
//   gzip, which the page unpacks itself (DecompressionStream), so that a
//   server that packs nothing still sends little; a browser without
//   DecompressionStream takes the unpacked files.
// - index.html told what it loads: the unpacked sizes, for its bar, and
//   the languages that have files of their own (lang-CODE.txt).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const kPacked = ['molo.js', 'molo.wasm', 'molo.data'];

function dataPackage(files) {
  const head = ['molo-data 1'];
  const bodies = [];
  for (const [name, file] of files) {
    if (!/^([A-Za-z0-9_-][A-Za-z0-9_.-]*\/)*[A-Za-z0-9_-][A-Za-z0-9_.-]*$/.test(name))
      throw new Error(`${name}: not a plain file name`);
    const body = fs.readFileSync(file);
    head.push(`${name} ${body.length}`);
    bodies.push(body);
  }
  return Buffer.concat([Buffer.from(`${head.join('\n')}\n\n`), ...bodies]);
}

function main() {
  const [dir, ...pairs] = process.argv.slice(2);
  if (!dir || pairs.some((pair) => !pair.includes('='))) {
    console.error('usage: node tools/web-pack.js PAGE_DIR NAME=FILE ...');
    process.exit(2);
  }
  fs.writeFileSync(path.join(dir, 'molo.data'), dataPackage(pairs.map((pair) => pair.split(/=(.*)/s, 2))));
  const sizes = {};
  for (const name of kPacked) {
    const body = fs.readFileSync(path.join(dir, name));
    sizes[name] = body.length;
    fs.writeFileSync(path.join(dir, `${name}.gz`), zlib.gzipSync(body, {level: 9}));
  }
  const languages = fs.readdirSync(dir).map((name) => name.match(/^lang-([A-Za-z_]+)\.txt$/))
                      .filter(Boolean).map((match) => match[1]).sort();
  const index = path.join(dir, 'index.html');
  const text = fs.readFileSync(index, 'utf8');
  const filled = text.replace("'@SIZES@'", JSON.stringify(sizes)).replace("'@LANGUAGES@'", JSON.stringify(languages));
  if (filled.includes('@SIZES@') || filled.includes('@LANGUAGES@') || filled === text)
    throw new Error(`${index} lacks its slots`);
  fs.writeFileSync(index, filled);
}

try {
  main();
} catch (error) {
  console.error(`web-pack.js: ${error.message}`);
  process.exit(1);
}
