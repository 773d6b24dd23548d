// The functions of the browser build that can be on the call stack when the
// game hands control back to the browser, for tools/web-build.sh: Asyncify
// instruments only these (-sASYNCIFY_ONLY), which keeps its unwinding code
// out of every function that never waits.
//   node tools/web-yielders.js MODULE.wat ADVICE.txt > LIST.txt
// MODULE.wat is the game linked with its functions' names kept and Asyncify
// instrumenting nothing (wasm-dis's text), ADVICE.txt emcc's Asyncify advice
// for that link: its lines naming "an import that can change the state" are
// the waiting points (the JavaScript the game awaits, emscripten_sleep).
// A function is listed when it can call one of them, directly or through
// others. Calls that go through the table count for every function the call
// can reach: a call through invoke_* (a call that may throw, made from
// JavaScript) for the function it names, or every function of its type in
// the table when the callee is computed; a call_indirect for every function
// of its type in the table. The C and C++ libraries' own calls through the
// table reach only their own functions and what the game hands them (the
// game hands them nothing that waits: no new-handler, no comparator, no
// FILE of its own), so they count for nothing: the C library's (a name
// without a parameter list), operator new's new-handler, the C++ runtime's
// type information and the error categories' and filesystem errors'
// virtual calls. dynCall_* are the exception, since JavaScript calls
// through them for invoke_*. The list holds the functions' names as C++
// prints them, one a line.
'use strict';
const fs = require('fs');

// Binaryen writes every character of a name outside its own set as \XX.
const unescape = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));

// The signature of a header or a type: "(param i32 i32) (result i32)" as
// "i32 i32 -> i32".
function signature(text) {
  const params = [...text.matchAll(/\(param (?:\$\S+ )?([^)]*)\)/g)].map((m) => m[1].trim()).join(' ');
  const result = (text.match(/\(result ([^)]*)\)/) || [, ''])[1].trim();
  return `${params} -> ${result}`;
}

// invoke_vii's callee: the letters after the first as params, the first the result.
const kLetters = {v: '', i: 'i32', j: 'i64', f: 'f32', d: 'f64'};
function invokeSignature(letters) {
  return `${[...letters.slice(1)].map((c) => kLetters[c]).join(' ')} -> ${kLetters[letters[0]]}`;
}

// The library functions whose calls through the table cannot reach the game.
function libraryCallsOnly(name) {
  if (/^dynCall_|^legalstub\$dynCall_/.test(name)) return false;
  if (!name.includes('(')) return name !== 'main';
  return /^operator new\(|^__cxxabiv1::|^std::(__)?terminate\(|^std::__2::(error_category::|operator!=\(std::__2::error_code|system_error::|shared_ptr<std::__2::__fs::filesystem::)/.test(name);
}

function main() {
  const [watFile, adviceFile] = process.argv.slice(2);
  const lines = fs.readFileSync(watFile, 'utf8').split('\n');
  const waits = new Set();
  for (const line of fs.readFileSync(adviceFile, 'utf8').split('\n')) {
    const match = line.match(/^\[asyncify\] (\S+) is an import that can change the state/);
    if (match && !/^invoke_/.test(match[1])) waits.add(match[1]);
  }
  if (waits.size === 0) throw new Error(`${adviceFile} names no waiting import`);

  const types = new Map();
  const sigOf = new Map();
  const calls = new Map();
  const imports = new Set();
  const table = [];
  let current = null;
  for (let i = 0; i < lines.length; ++i) {
    const line = lines[i];
    let match;
    if ((match = line.match(/^ \(type \$(\S+) \(func(.*)\)\)$/))) {
      types.set(match[1], signature(match[2]));
    } else if ((match = line.match(/^ \(import "[^"]*" "[^"]*" \(func \$(\S+)(.*)\)\)$/))) {
      sigOf.set(match[1], signature(match[2]));
      calls.set(match[1], []);
      imports.add(match[1]);
    } else if ((match = line.match(/^ \(func \$(\S+)(.*)$/))) {
      current = match[1];
      sigOf.set(current, signature(match[2].replace(/\(local .*$/, '')));
      calls.set(current, []);
    } else if ((match = line.match(/^ \(elem \(i32\.const (\d+)\) (.*)\)$/))) {
      const names = match[2].split(' ').map((name) => name.replace(/^\$/, ''));
      names.forEach((name, k) => { table[Number(match[1]) + k] = name; });
    } else if (current && (match = line.match(/^\s+\(call \$([^\s)]+)\)?$/))) {
      const callee = match[1];
      const invoke = callee.match(/^invoke_([vijfd]+)$/);
      if (!invoke) {
        calls.get(current).push({name: callee});
        continue;
      }
      const constant = (lines[i + 1] || '').match(/^\s+\(i32\.const (\d+)\)$/);
      if (constant) calls.get(current).push({slot: Number(constant[1])});
      else if (!libraryCallsOnly(unescape(current))) calls.get(current).push({sig: invokeSignature(invoke[1])});
    } else if (current && libraryCallsOnly(unescape(current)) && /\(call_indirect /.test(line)) {
      continue;
    } else if (current && (match = line.match(/\(call_indirect (?:\$\S+ )?\(type \$(\S+)\)/))) {
      const sig = types.get(match[1]);
      if (sig === undefined) throw new Error(`call_indirect of an unknown type ${match[1]} in ${current}`);
      calls.get(current).push({sig});
    }
  }
  if (table.length === 0) throw new Error(`${watFile} has no table`);

  // Each call as the functions it may reach.
  const bySig = new Map();
  for (const name of table) if (name) {
    const sig = sigOf.get(name);
    if (!bySig.has(sig)) bySig.set(sig, new Set());
    bySig.get(sig).add(name);
  }
  const callers = new Map();
  const edge = (from, to) => {
    if (!callers.has(to)) callers.set(to, new Set());
    callers.get(to).add(from);
  };
  for (const [from, list] of calls) for (const call of list) {
    if (call.name !== undefined) edge(from, call.name);
    else if (call.slot !== undefined) {
      if (!table[call.slot]) throw new Error(`${from} calls through an empty table slot ${call.slot}`);
      edge(from, table[call.slot]);
    } else for (const name of bySig.get(call.sig) || []) edge(from, name);
  }

  for (const wait of waits) if (!calls.has(wait)) throw new Error(`${watFile} has no function ${wait}`);
  const reached = new Set(waits);
  const todo = [...waits];
  while (todo.length) {
    for (const caller of callers.get(todo.pop()) || []) {
      if (reached.has(caller)) continue;
      reached.add(caller);
      todo.push(caller);
    }
  }
  const listed = [...reached].filter((name) => !imports.has(name)).map(unescape).sort();
  process.stdout.write(`${listed.join('\n')}\n`);
}

try {
  main();
} catch (error) {
  console.error(`web-yielders.js: ${error.message}`);
  process.exit(1);
}
