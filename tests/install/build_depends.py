#!/usr/bin/python3
"""Checks debian/control's Build-Depends against the files a package build
used, as strace recorded its openat and execve calls with the name of the
program making each (strace -f -Y -e trace=openat,execve):
- every program the build ran, and every file that a compiler, a linker or
  one of the project's own build programs read, must come from a package
  that a clean build machine has (the Essential and required ones and
  build-essential, with what they depend on) or from Build-Depends and what
  it depends on. Files that other programs only look for (CMake's search for
  optional libraries, msgfmt reading every ITS rule there is, dpkg-shlibdeps
  going through every library folder) are no need of the build;
- every package Build-Depends names (for the build profiles given) must
  have given the build at least one file.

  build_depends.py SOURCE_DIR TRACE [PROFILE...]

Prints one line per fault, naming the file or the package, and exits 1.
"""
import os
import re
import sys

from debian import deb822

source, trace = sys.argv[1], sys.argv[2]
profiles = set(sys.argv[3:])


def active(relation):
    """Whether an alternative applies under the build profiles given."""
    restrictions = relation.get('restrictions')
    if not restrictions:
        return True
    return any(all((term.profile in profiles) == term.enabled for term in group)
               for group in restrictions)


def relations(paragraph, field):
    """A field's packages, a list of alternatives for each; the trailing
    comma of a field written one package a line is no package."""
    text = paragraph.get(field, '').strip().rstrip(',')
    return deb822.PkgRelation.parse_relations(text) if text else []


with open(os.path.join(source, 'debian', 'control'), encoding='utf-8') as control:
    paragraph = next(deb822.Deb822.iter_paragraphs(control))
build_depends = []
for field in ('Build-Depends', 'Build-Depends-Arch', 'Build-Depends-Indep'):
    for group in relations(paragraph, field):
        names = [alternative['name'] for alternative in group
                 if alternative['name'] and active(alternative)]
        if names:
            build_depends.append(names)

# The installed packages: what each depends on and provides.
installed = {}
provided_by = {}
with open('/var/lib/dpkg/status', encoding='utf-8') as status:
    for package in deb822.Packages.iter_paragraphs(status):
        if not package.get('Status', '').endswith(' installed'):
            continue
        name = package['Package']
        installed[name] = package
        for group in relations(package, 'Provides'):
            for provided in group:
                provided_by.setdefault(provided['name'], set()).add(name)


def satisfying(name):
    """The installed packages that are, or provide, name."""
    found = set(provided_by.get(name, ()))
    if name in installed:
        found.add(name)
    return found


def closure(names):
    """The packages named and everything installed they depend on."""
    seen = set()
    todo = list(names)
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        package = installed.get(name)
        if package is None:
            continue
        for field in ('Depends', 'Pre-Depends'):
            for group in relations(package, field):
                for alternative in group:
                    todo.extend(satisfying(alternative['name']))
    return seen


machine = {name for name, package in installed.items()
           if package.get('Essential') == 'yes' or package.get('Priority') == 'required'}
machine |= satisfying('build-essential')
named = {name: set().union(*(satisfying(alternative) for alternative in group))
         for group in build_depends for name in [' | '.join(group)]}
allowed = closure(machine | set().union(*named.values()))

# Which package owns each file, under the file's own name and under the name
# its folder resolves to (/lib is /usr/lib on a merged /usr).
owners = {}
info = '/var/lib/dpkg/info'
folders = {}
for entry in os.listdir(info):
    if not entry.endswith('.list'):
        continue
    package = entry[:-len('.list')].split(':')[0]
    with open(os.path.join(info, entry), encoding='utf-8', errors='surrogateescape') as files:
        for path in files.read().splitlines():
            owners.setdefault(path, set()).add(package)
            folder, base = os.path.split(path)
            if folder not in folders:
                folders[folder] = os.path.realpath(folder)
            if folders[folder] != folder:
                owners.setdefault(os.path.join(folders[folder], base), set()).add(package)

# The programs whose reading shows a need: the compilers and linkers (C++
# for the desktop, clang and wasm-ld for the browser) and the build's own,
# which it starts from its build folder (often by a relative name). strace
# names a program as the kernel does, by its first 15 characters.
readers = re.compile(r'^(cc1plus|cc1|collect2|ld|ld\.bfd|ld\.gold|as|clang.*|wasm-ld.*|wasm-opt)$')
source_root = os.path.realpath(source) + '/'
own_programs = set()

# A call another process interrupted is written "<unfinished ...>", without
# its result: a file a package owns is there to be opened, so it counts.
call = re.compile(r'^\d+<(.*?)>\s+(openat|execve)\((?:\w+, )?"((?:[^"\\]|\\.)*)"'
                  r'(?:, .*)?(?:\) += (\d+)| <unfinished \.\.\.>)')
used = set()
faults = []
reported = set()
with open(trace, encoding='utf-8', errors='surrogateescape') as lines:
    for line in lines:
        match = call.match(line)
        if not match:
            continue
        program, name, path, _ = match.groups()
        if name == 'execve' and (path.startswith(source_root) or not path.startswith('/')):
            own_programs.add(os.path.basename(path)[:15])
        if not path.startswith('/'):
            continue
        path = os.path.normpath(path)
        if name != 'execve' and os.path.isdir(path):
            continue
        # The name opened and the file it leads to: a library's link in a
        # -dev package must come with it as much as the library itself.
        folder, base = os.path.split(path)
        names = {path, os.path.join(os.path.realpath(folder), base), os.path.realpath(path)}
        found = {name: owners[name] for name in names if name in owners}
        # Configuration and translations, read where they are there, are no need.
        looked_for = path.startswith(('/etc/', '/usr/share/locale/', '/usr/lib/locale/'))
        reading = bool(readers.match(program)) or program in own_programs
        if name != 'execve' and (looked_for or not reading):
            continue
        for file, packages in found.items():
            used |= packages
            if not packages & allowed and file not in reported:
                reported.add(file)
                faults.append(f'the build ({program}) used {file} (of {", ".join(sorted(packages))}), '
                              'which no package of Build-Depends brings')

for name, packages in named.items():
    if not packages:
        faults.append(f'Build-Depends names {name}, which is not installed')
    elif not packages & used:
        faults.append(f'Build-Depends names {name}, of which the build used no file')

for fault in faults:
    print(f'build_depends: {fault}')
sys.exit(1 if faults else 0)
