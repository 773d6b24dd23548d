// Finding the program's files (the help text, the pictures): a list of
// folders chosen at start-up, looked in in order, and the fatal stop that
// names them all when a file is in none.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The folders to look in, in order: dataFolder (the command line's --data)
// when given; startFolder (where the program was started) when it holds
// help.txt; installedFolder (where the package puts the files) when given.
// Each is named in full, and once. passedOver is the start folder when it
// was left out and is not listed as another of them, else empty.
void ChooseDataFolders(const std::string& dataFolder, const std::string& startFolder,
                       const std::string& installedFolder, std::vector<std::string>& folders,
                       std::string& passedOver);

// The folders the files are looked for in: dataFolder (the data setting)
// when given, the one the program was started in, the installed one
// beside the program (ChooseDataFolders). With
// data locked by the school the start folder is left out, so that no
// help.txt or pictures beside a launcher take the school's place (unless
// there is nowhere else to look, as in the browser).
void ChooseFolders(const std::string& dataFolder, bool dataLocked, std::vector<std::string>& folders,
                   std::string& passedOver);

// The path of name in the first of folders that has it, and that folder.
// False when none has it. An absolute name is only looked for where it
// points (folder is then empty).
bool FindDataFile(const std::string& name, const std::vector<std::string>& folders, std::string& path,
                  std::string& folder);

// What follows "File not found: " for a file in none of folders: its name
// and every folder looked in, and the start folder that was passed over.
std::string MissingFileText(const std::string& name, const std::vector<std::string>& folders,
                            const std::string& passedOver);

// name as a bad file's message gives it: with the folder it was found in,
// when there is one.
std::string FoundFileText(const std::string& name, const std::string& folder);

// The folders OpenDataFile looks in, in order (the current folder until the
// start-up chooses them), and the start folder when it was left out for
// holding no help.txt, for the message of a file not found.
void SetDataFolders(const std::vector<std::string>& folders, const std::string& passedOver);
const std::vector<std::string>& DataFolders();
const std::string& StartFolderPassedOver();

// An open data file, read with the C library's calls (no streams: the
// browser build would carry their locales), closed when it goes.
using DataFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Opens name from the folders the start-up chose (SetDataFolders). A
// file in none of them stops the program with "File not found", naming every
// folder looked in; one that is there but cannot be opened with "Bad file
// mode". folder is where it was found, for later messages (FoundFileText).
DataFile OpenDataFile(const std::string& name, std::string& folder);
