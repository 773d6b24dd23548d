// The voice engine's walls (molo-voice only): whatever espeak-ng does with
// the texts it is given, the engine can read nothing but its voice data,
// write nothing, reach no network and start no process.
#pragma once

#include <string>

namespace platform::sdl::voice {

// No program the engine could start gains rights (setuid and the like), and
// the walls below may go up without privileges. First thing at start.
void KeepPrivileges();

// Once espeak-ng has loaded its data from dataFolder: the file system is
// read-only beneath that folder and closed elsewhere (Landlock), and only
// the system calls that speaking needs are allowed (seccomp): reads and
// writes on the files already open, opening files to read, memory, time;
// no new file, no socket, no new thread or process, no program. Where the
// kernel lacks a wall, the engine goes on behind the others and notice
// (empty when all stand) says so in a line for the game.
void ConfineEngine(const std::string& dataFolder, std::string& notice);

}  // namespace platform::sdl::voice
