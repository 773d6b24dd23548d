// Packs the browser build's page after emcc has linked it, for
// tools/web-build.sh:
//   node tools/web-pack.js PAGE_DIR NAME=FILE ... [--later NAME=FILE ...]
// - molo.data: the game's data files that its first picture needs (the
//   help text, the start-up picture, the presets), each NAME=FILE put at
//   /NAME (presets/calm.conf: in a folder), in one file the page unpacks
//   before the game starts; molo-later.data: those after --later (the
//   menu's and the activities' pictures), which the page fetches once the
//   first picture shows. Both:
//     molo-data 1\n
//     NAME BYTES\n ...               one line per file
//     \n                             then the files' bytes, one after another
// - molo.js.gz, molo.wasm.gz, molo.data.gz, molo-later.data.gz beside the files as they are:
//   gzip (by zopfli where the build has it), which the page unpacks itself (DecompressionStream), so that a
//   server that packs nothing still sends little; a browser without
//   DecompressionStream takes the unpacked files.
// - index.html told what it loads: the unpacked sizes, for its bar, and
//   the languages that have files of their own (lang-CODE.txt); and made
//   smaller, since it comes before anything else: without its comments and
//   indents, its script through Closure Compiler's simple optimisations
//   where the build has it (MOLO_CLOSURE: its command), which keep every
//   name the game, the tests and the offline worker use.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');

const kPacked = ['molo.js', 'molo.wasm', 'molo.data', 'molo-later.data'];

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

// FILE as gzip: through zopfli where the build has it (the same format,
// its deflate searched harder: the game's code comes 5 % smaller), else
// through zlib at its best.
function gzipped(file, body) {
  if (fs.existsSync('/usr/bin/zopfli'))
    return execFileSync('/usr/bin/zopfli', ['-c', file], {maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'pipe']});
  return zlib.gzipSync(body, {level: 9});
}

// The page's markup and style without comments and indents; its script
// compiled, or as it is without the compiler.
function smallerPage(text) {
  const parts = text.split(/(<script>[\s\S]*?<\/script>|<style>[\s\S]*?<\/style>)/);
  return parts.map((part) => {
    if (part.startsWith('<script>')) {
      const closure = process.env.MOLO_CLOSURE;
      if (!closure) return part;
      const script = part.slice('<script>'.length, -'</script>'.length);
      const compiled = execFileSync(closure, ['--compilation_level', 'SIMPLE', '--language_in', 'ECMASCRIPT_2020',
                                              '--language_out', 'NO_TRANSPILE', '--rewrite_polyfills=false',
                                              '--inject_libraries=false', '--warning_level', 'QUIET'],
                                    {input: script, encoding: 'utf8', maxBuffer: 16 << 20, stdio: ['pipe', 'pipe', 'pipe']});
      if (compiled.includes('</script')) throw new Error('the compiled script would end the page early');
      return `<script>${compiled.trim()}</script>`;
    }
    if (part.startsWith('<style>')) {
      return part.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\n\s*/g, '').replace(/\s*([{};])\s*/g, '$1')
                 .replace(/;}/g, '}').replace(/([{;][\w-]+):\s+/g, '$1:');
    }
    return part.replace(/<!--[\s\S]*?-->\n?/g, '').replace(/\n[ \t]+/g, '\n');
  }).join('');
}

function main() {
  const [dir, ...args] = process.argv.slice(2);
  const split = args.includes('--later') ? args.indexOf('--later') : args.length;
  const first = args.slice(0, split), later = args.slice(split + 1);
  if (!dir || [...first, ...later].some((pair) => !pair.includes('='))) {
    console.error('usage: node tools/web-pack.js PAGE_DIR NAME=FILE ... [--later NAME=FILE ...]');
    process.exit(2);
  }
  const pairs = (list) => list.map((pair) => pair.split(/=(.*)/s, 2));
  fs.writeFileSync(path.join(dir, 'molo.data'), dataPackage(pairs(first)));
  fs.writeFileSync(path.join(dir, 'molo-later.data'), dataPackage(pairs(later)));
  const sizes = {};
  for (const name of kPacked) {
    const body = fs.readFileSync(path.join(dir, name));
    sizes[name] = body.length;
    fs.writeFileSync(path.join(dir, `${name}.gz`), gzipped(path.join(dir, name), body));
  }
  const languages = fs.readdirSync(dir).map((name) => name.match(/^lang-([A-Za-z_]+)\.txt$/))
                      .filter(Boolean).map((match) => match[1]).sort();
  const index = path.join(dir, 'index.html');
  const text = fs.readFileSync(index, 'utf8');
  const filled = text.replace("'@SIZES@'", JSON.stringify(sizes)).replace("'@LANGUAGES@'", JSON.stringify(languages));
  if (filled.includes('@SIZES@') || filled.includes('@LANGUAGES@') || filled === text)
    throw new Error(`${index} lacks its slots`);
  fs.writeFileSync(index, smallerPage(filled));
}

try {
  main();
} catch (error) {
  console.error(`web-pack.js: ${error.message}`);
  process.exit(1);
}
