// The machine services MOLO runs on: a 640x480 indexed framebuffer with a
// 16-entry palette, key and pointer input, tones, speech, the clock, fatal stops.
// Nothing outside platform/ knows which back-end serves them; CMake links the
// game with platform/sdl and the tests and tools with platform/headless.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kColours = 16;

// Pointer button bits, as the PC mouse service reports them.
constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;
constexpr int kButtonMiddle = 4;

// ---------------------------------------------------------------------------
// Display
// ---------------------------------------------------------------------------

// Opens the picture (all colour 0, standard VGA palette) and returns.
void OpenDisplay();
// Gives the display back: the window closes, the desktop or text console returns.
void CloseDisplay();
bool DisplayIsOpen();

// How the next OpenDisplay shows the picture.
constexpr int kDisplayAsUsual = 0;    // the back-end's own way (see each back-end)
constexpr int kDisplayWindow = 1;     // in a window
constexpr int kDisplayFullScreen = 2; // over the whole display
void ChooseDisplayMode(int mode);

// The framebuffer: kScreenWidth * kScreenHeight colour numbers 0..15, row by row.
// Drawing code writes here and then calls MarkPixelsChanged.
std::uint8_t* Pixels();
void MarkPixelsChanged();

// Palette entries hold 6-bit levels (0..63) per primary; a change shows at
// once on the whole picture, without redrawing.
void SetPaletteLevels(int colour, int red, int green, int blue);
void GetPaletteLevels(int colour, int& red, int& green, int& blue);

// The overlay: a few fixed colours laid over the picture where it is shown,
// never written into its pixels (platform/overlay.h has the back-ends' side).
// Shades: 0 none (the picture shows), the rest as named.
constexpr int kShadeNone = 0;
constexpr int kShadeBlack = 1;
constexpr int kShadeWhite = 2;
constexpr int kShadeYellow = 3;
constexpr int kShadeGreen = 4;
constexpr int kShadeRed = 5;
constexpr int kShades = 6;
void ClearOverlay();
// A filled box, corners included, clipped to the screen.
void FillOverlayBox(int x1, int y1, int x2, int y2, int shade);
// The pointer drawn at twice its size, its tip where it was (where the
// back-end draws the pointer itself).
void SetBigPointer(bool big);
bool BigPointer();

// ---------------------------------------------------------------------------
// The one point where the platform pumps input, presents the picture and yields
// ---------------------------------------------------------------------------

enum class PumpReason {
  kInputPoll,  // the program asks for a key or the pointer
  kClockRead,  // the program reads the clock (every timed wait does)
};
// Takes in what the machine has to say, shows the picture if it changed (at
// most once per display frame; a palette change is shown before this returns,
// or by the next pump when the program reads the clock)
// and yields a little when there was nothing new.
void Pump(PumpReason reason);
// Nothing to do for up to this long unless input arrives: a timed wait calls
// it between two reads of the clock. May return early (on input, or when the
// picture is due to be shown); never sleeps past the time given.
void Rest(double seconds);

// ---------------------------------------------------------------------------
// Keyboard: one key per entry, in the order pressed. A key with a character
// code is that one character; a key without one is two: code 0, then the PC
// scan code (F1 is "\0;" since ';' is 59).
// ---------------------------------------------------------------------------

bool TakeKey(std::string& key);              // the oldest key, if any
// Whether a key held down gives the key again and again (it does at first);
// off, each press gives it once.
void SetKeyRepeat(bool on);
bool KeyRepeat();
bool TakeKeyIfQueued(const std::string& key);  // removes the first such key
// Whether a key that gave key is held down now. Back-ends tell releases of
// the keyboard's keys and the joystick's buttons; a key given without its
// release (a script's key) reads as let go at once.
bool KeyHeld(const std::string& key);
// Removes the first queued key that wanted says yes to, wherever it stands.
bool TakeKeyIf(bool (*wanted)(const std::string& key), std::string& key);

// ---------------------------------------------------------------------------
// Kiosk mode: the window's close request is ignored, and Ctrl+Alt+Q asks the
// program to leave instead; each such request is taken once.
// ---------------------------------------------------------------------------

void SetKioskMode(bool on);
bool TakeLeaveRequest();

// ---------------------------------------------------------------------------
// Pointer, served like the PC mouse service
// ---------------------------------------------------------------------------

// Resets the service: pointer hidden (counter -1), centred, no button held.
void ResetMouse();
// Show raises the visibility counter (never above 0), hide lowers it; the
// pointer is drawn while the counter is 0.
void ShowMouse();
void HideMouse();
bool MouseIsShown();
// Held buttons as bits (kButtonLeft, ...) and the position in screen pixels.
// A press released before this read is still reported held once, at the
// press position, so no click is lost.
void ReadMouse(int& buttons, int& x, int& y);
// The presses ReadMouse will report, one by one, for the few places that
// tell them apart (a tap on the help hint, taps during an animation):
// every press since the last ReadMouse, oldest first, n from 0. Past
// kPressesListed unread presses the newer ones are dropped.
constexpr int kPressesListed = 64;
int PressesWaiting();
// Press n's button bit and position; all 0 when there is no such press.
void PressWaiting(int n, int& button, int& x, int& y);
// Takes the oldest count presses: ReadMouse no longer reports them, and a
// button still held from a taken press reads as up until it is let go.
void TakePresses(int count);

// ---------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------

// Queues a square wave of hz for ticks of 1/18.2 s and returns at once; a
// tone asked for while another sounds follows it.
void PlayTone(int hz, int ticks);
// A short beep of our own.
void Beep();
// A short soft tick (a few milliseconds, far quieter than a tone), after
// what is queued, as PlayTone's tones are.
void PlayTick();

// ---------------------------------------------------------------------------
// Speech
// ---------------------------------------------------------------------------

// Starts saying text (UTF-8) in the speech language and returns at once.
// Whatever was still being said stops first: there is never a backlog. Tones
// go on sounding with it. Silent where the machine has no voice (no speech
// engine or data, no voice for the language, no sound device).
void Say(const std::string& text);
// Stops what is being said, if anything.
void StopSpeaking();
// The language that later texts are said in: espeak-ng's voice name for it
// ("pt-br"; "" when espeak-ng has none: silence) and its BCP 47 tag for the
// browser's voices ("pt-BR"). Each back-end takes the one it speaks with; it
// is the game's language, so in the browser the page's language follows the
// tag too.
void SetSpeechLanguage(const std::string& voice, const std::string& tag);
// False where the machine surely has no voice for the speech language (the
// browser has listed its voices and none fits): the speaker then shows the
// voice off. True where it may have one.
bool HasVoice();
// Whether the voice is on (the menu's speaker button, --no-voice): a back-end
// whose voice costs memory or a process starts it only once it is wanted.
void SetVoiceWanted(bool wanted);
// Gets the voice ready before the first text: where voices load late (some
// browsers load them only when first asked), this asks for them early.
void PrepareSpeech();

// ---------------------------------------------------------------------------
// The page address and the settings files
// ---------------------------------------------------------------------------

// Where the settings files are: the system's (on the desktop
// /etc/molo/molo.conf; in the browser the molo.conf served beside the page,
// which the page puts at /molo.conf before the program starts), the folder
// of the school's further files (/etc/molo/molo.conf.d; none in the
// browser) and the user's ($XDG_CONFIG_HOME/molo/molo.conf, else
// ~/.config/molo/molo.conf; none in the browser). Empty for none.
void SettingsFilePlaces(std::string& systemFile, std::string& dropInFolder, std::string& userFile);

// The settings the page address gives (in the browser, its query:
// ?voice=0&lang=nl), as name and value pairs in the order written. Empty on
// the desktop, whose command line is the program's own to read.
void PageParameters(std::vector<std::pair<std::string, std::string>>& parameters);

// ---------------------------------------------------------------------------
// The user's languages
// ---------------------------------------------------------------------------

// The languages the user prefers, most wanted first, as the machine names
// them ("nl_BE.UTF-8", "de-AT", "fr"): on the desktop what gettext reads
// from the environment (platform/locale_env.cpp), in the browser the
// browser's languages (platform/web/web_language.cpp).
// Empty when there are none.
void PreferredLanguages(std::vector<std::string>& languages);

// The bytes of a language's own file (name: "lang-nl.txt"), where the
// languages come as files beside the program: the browser fetches it from
// beside the page (the offline copy once it has one). False, with why in a
// few words, when it cannot be had. Where the languages are built into the
// program (the desktop) there are no such files.
bool FetchLanguageFile(const std::string& name, std::string& bytes, std::string& why);

// ---------------------------------------------------------------------------
// Time and stops
// ---------------------------------------------------------------------------

// Seconds since local midnight, millisecond resolution or better.
double ClockSeconds();

// True where the program has nowhere to end to: a page in the browser
// would stay dead, so after the closing animation the game starts again
// from its start-up screen. The desktop program ends.
bool StartsAgainAfterEnd();

// The folder the running program's own file is in; empty where there is no
// such file (the browser) or it does not count (the tests).
std::string ProgramFolder();
// Where some of the program's files come after it has started (the
// browser's page fetches the menu's and the activities' pictures once the
// first picture shows), waits until they are all in place and returns true;
// false at once where every file is there from the start, or all came
// already. A file that is not found is looked for again after it.
bool WaitForLaterFiles();

// Paths of files and folders, as the machine's file system has them.
// Whether there is anything at path at all: a file, a folder, a link (even
// one that leads nowhere, or round in a loop), or something that cannot be
// told for want of permission. Only a name that is not there is passed by.
bool SomethingAt(const std::string& path);
// Whether path is a folder (or a link to one).
bool IsFolder(const std::string& path);
// Whether path leads to something (a link that leads nowhere does not).
bool FileExists(const std::string& path);
// path made absolute from the current folder, without "." or ".." steps or
// a trailing slash, so that one folder is always written the same way; path
// as it is when it cannot be.
std::string AbsolutePath(const std::string& path);
// The current folder; empty when it cannot be told.
std::string CurrentFolder();
bool IsAbsolutePath(const std::string& path);
// name inside folder (name itself when it is absolute).
std::string JoinPath(const std::string& folder, const std::string& name);

// Closes the display, then tells the message (with the file when there is
// one) and ends the program with a failure status.
[[noreturn]] void FatalStop(const std::string& message);

}  // namespace platform
