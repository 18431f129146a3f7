#pragma once

// quizroom --script FILE: the real program driven by a script of lines, one command each.
//
//   frames N         run N frames
//   seconds S        run frames until S seconds of game time have passed
//   click NAME       click the one active, interactable control a pointer can reach whose object's
//                    name, or the text of a text view inside it, is NAME (an error names the
//                    candidates when none or several match)
//   click-at X Y     click at a canvas point (units, origin at the centre, y up)
//   key KEY          press a key by SDL name ("Tab", "Return", "Escape", "Left", "F11"; "Shift+Tab")
//   type TEXT        type TEXT into the text input being edited
//   shot FILE        write the current frame as PNG
//   tree FILE        write the view tree as JSON (see UiProbe::Tree)
//   quit             end the run (so does the end of the script)
// Blank lines and lines starting with "#" are skipped. The whole script is checked before it runs:
// an unknown command or a bad argument stops the run before the first frame. A command that fails
// while running (a click with no single target, a shot that cannot be written) stops it there.
// Either way the run ends with exit code 3 and a line naming the script's line.
// Headless, the frames are fixed 1/60 s steps of game time, made as fast as they can be: "seconds"
// waits for game time, not for the wall clock (a download may need more of them).

#include <string>
#include <vector>

class Display;
class Engine;

struct ScriptCommand {
    int line = 0;  // 1-based, in the script file
    std::string verb;
    std::string text;  // the rest of the line, trimmed: NAME, KEY, TEXT, FILE
    long count = 0;    // frames
    double seconds = 0;
    float x = 0, y = 0;  // click-at
};

struct Script {
    std::string path;
    std::vector<ScriptCommand> commands;
};

// Reads and checks a script; false with `error` ("FILE:LINE: ...") on the first fault.
bool LoadScript(const std::string& path, Script& script, std::string& error);
bool ParseScript(const std::string& path, const std::string& text, Script& script, std::string& error);

// Runs the commands on the engine's frames; false with `error` ("FILE:LINE: ...") when one fails.
bool RunScript(const Script& script, Engine& engine, Display& display, std::string& error);
