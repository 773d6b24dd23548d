#!/usr/bin/python3
"""Reads debian/copyright as Debian's tools do (python3-debian's parser) and
checks it against the source tree:
- every Files: pattern matches a file of the tree;
- every licence a Files stanza names has its text, there or in a License
  stanza of its own;
- licensecheck finds in no file a licence that the stanza covering the file
  does not name;
- with the build's lists of the fonts it took glyphs from, each font has its
  note with a stanza of its own: the console fonts merged into the text font
  (fonts_used.txt; data/font/console, where no note may be left for a font
  the build does not merge) and the fonts the shaped texts are drawn from
  (shaping_fonts_used.txt; data/font/shaping, where the notes of all the
  fonts the build reads stay, whichever languages draw from them).

  copyright_check.py SOURCE_DIR FILE_LIST [FONTS_USED [SHAPING_FONTS_USED]]

FILE_LIST holds the tree's files, one a line, relative to SOURCE_DIR. Prints
one line per fault, naming the file, and exits 1.
"""
import os
import re
import subprocess
import sys

from debian import copyright as dep5

source, file_list = sys.argv[1], sys.argv[2]
font_lists = sys.argv[3:5]
with open(file_list, encoding='utf-8') as names:
    files = [name for name in names.read().splitlines() if name]

# Files whose text names licences that are not theirs.
not_licence_texts = {
    'debian/copyright': 'names every licence of the package',
    'tests/web/package-lock.json': "npm's record of the browser test's packages, "
                                   'whose licences it lists; none is in the tree',
    'tests/package_checks.sh': 'holds the made-up notices these checks are tried on',
}

faults = []
with open(os.path.join(source, 'debian', 'copyright'), encoding='utf-8') as text:
    try:
        notice = dep5.Copyright(text, strict=True)
    except (dep5.Error, ValueError) as error:
        print(f'copyright_check: debian/copyright: {error}')
        sys.exit(1)


def licence_names(synopsis):
    """The licences of a License: line ("A and (B or C with D exception)")."""
    synopsis = re.sub(r'\bwith\s+\S+\s+exception\b', '', synopsis)
    return {name for name in re.split(r'[\s(),]+|\band\b|\bor\b', synopsis) if name}


stand_alone = {paragraph.license.synopsis for paragraph in notice.all_license_paragraphs()
               if paragraph.license and paragraph.license.text.strip()}
for paragraph in notice.all_files_paragraphs():
    where = ' '.join(paragraph.files)
    for pattern in paragraph.files:
        matching = dep5.globs_to_re([pattern])
        if not any(matching.match(name) for name in files):
            faults.append(f'debian/copyright: the pattern {pattern} matches no file of the tree')
    licence = paragraph.license
    if licence is None:
        faults.append(f'debian/copyright: the stanza for {where} names no licence')
        continue
    if licence.text.strip():
        continue
    for name in sorted(licence_names(licence.synopsis) - stand_alone):
        faults.append(f'debian/copyright: the licence {name} (for {where}) has no text')


def base(name):
    """A licence's name without its variant ("X11~Bolkhovityanov" is X11)."""
    return name.split('~')[0].lower()


# licensecheck over every file (its head and tail, where notices are), four
# batches side by side.
checked = [name for name in files if name not in not_licence_texts]
batches = [checked[i::4] for i in range(4)]
runs = [subprocess.Popen(['licensecheck', '--shortname-scheme=debian,spdx', '--check=.*', '--', *batch],
                         cwd=source, stdout=subprocess.PIPE, text=True)
        for batch in batches if batch]
for run in runs:
    output, _ = run.communicate()
    if run.returncode != 0:
        faults.append(f'licensecheck failed (exit status {run.returncode})')
    for line in output.splitlines():
        name, _, found = line.rpartition(': ')
        if not name:
            continue
        found = found.replace('*No copyright*', '').strip()
        found = {licence for licence in re.split(r' and/or | and | or ', found)
                 if licence and licence != 'UNKNOWN'}
        paragraph = notice.find_files_paragraph(name)
        named = licence_names(paragraph.license.synopsis) if paragraph and paragraph.license else set()
        missing = sorted(licence for licence in found if base(licence) not in {base(n) for n in named})
        if missing:
            faults.append(f'{name}: licensecheck finds {", ".join(missing)}, which debian/copyright '
                          f'does not give for it ({paragraph.license.synopsis if named else "no licence"})')

# Each font a list names, but MOLO's own glyphs, against the notes of its
# folder; the console fonts' folder keeps no note of a font left out.
for (folder, what, all_noted), fonts_used in zip(
        [('data/font/console', 'merges the font {} into the text font', True),
         ('data/font/shaping', 'draws shaped texts from the font {}', False)], font_lists):
    with open(fonts_used, encoding='utf-8') as used_list:
        used = {font for font in used_list.read().split() if font != 'molo-glyphs'}
    notes = {name[len(folder) + 1:-len('.txt')] for name in files
             if name.startswith(folder + '/') and name.endswith('.txt')}
    for font in sorted(used):
        note = f'{folder}/{font}.txt'
        paragraph = notice.find_files_paragraph(note) if font in notes else None
        if font not in notes:
            faults.append(f'{note}: missing; the build {what.format(font)}')
        elif paragraph is None or '*' in paragraph.files:
            faults.append(f'debian/copyright: no stanza gives the terms of the font {font} ({note})')
    if all_noted:
        for font in sorted(notes - used):
            faults.append(f'{folder}/{font}.txt: the build merges no glyph of the font {font}')

for fault in faults:
    print(f'copyright_check: {fault}')
sys.exit(1 if faults else 0)
