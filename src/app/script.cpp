/*
 * Reads a script into a list of checked commands and then plays them against the engine and the
 * display. LoadScript reads the file and hands its text to ParseScript, which checks every
 * argument it can without a running game; RunScript relies on those checks and does not repeat
 * them. Only "frames" and "seconds" call Engine::Frame here, so a script has to use them to let
 * game time pass between its other commands. The helpers return a bare reason, and RunScript puts
 * the script's path and line in front of it.
 */
#include "app/script.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/engine.h"
#include "platform/gfx/display.h"
#include "platform/gfx/input_field.h"
#include "platform/gfx/keyboard_navigation.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/text.h"
#include "platform/gfx/ui_probe.h"
#include "platform/view_object.h"

namespace {

// Stripping "\r" as well lets a script with Windows line ends parse the same, since getline leaves
// that character on the line.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The whole string must be the number: "5s" parses as 5 but leaves p before the end, so it is
// refused.
template <typename T>
bool Number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A NAME may be quoted to keep outer spaces: "click "Play"" and "click Play" are the same.
std::string Unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// A control as a candidate: its path and the texts it shows ("Home/Play ("Play", "Jogar")").
std::string Candidate(Selectable* s) {
    // The ControlOf test leaves out texts that belong to another control nested inside this one,
    // so a label is listed under its own control only.
    std::string texts;
    for (Text* t : s->viewObject()->GetComponentsInChildren<Text>())
        if (t->viewObject()->activeInHierarchy() && !t->text.empty() && UiProbe::ControlOf(t->viewObject()) == s)
            texts.append(texts.empty() ? "\"" : ", \"").append(t->text).append("\"");
    std::string out = UiProbe::PathOf(s->viewObject());
    if (!texts.empty()) out.append(" (").append(texts).append(")");
    return out;
}

bool ClickControl(const std::string& name, Display& display, std::string& error) {
    std::vector<Selectable*> reachable;
    std::string unreachable;
    // Matches are split by whether a pointer can reach them, so a covered or otherwise unreachable
    // namesake does not make the click ambiguous. The unreachable ones are kept with their problem
    // for the error text.
    for (Selectable* s : UiProbe::FindControls(name, true)) {
        UiProbe::Reach r = UiProbe::Reachable(s->viewObject());
        if (r)
            reachable.push_back(s);
        else
            unreachable += "\n  " + UiProbe::PathOf(s->viewObject()) + " (" + r.problem + ")";
    }
    if (reachable.size() == 1) {
        display.events().Click(UiProbe::Reachable(reachable[0]->viewObject()).point);
        return true;
    }
    if (reachable.empty()) {
        error = "click " + name + ": no control a pointer can reach has that name or label";
        if (!unreachable.empty()) {
            error += "; candidates:" + unreachable;
            return false;
        }
        // Nothing of that name at all: what could be clicked instead.
        std::vector<Selectable*> now = UiProbe::ReachableControls();
        error += now.empty() ? "; none can be pressed now" : "; it can reach:";
        for (Selectable* s : now) error.append("\n  ").append(Candidate(s));
        return false;
    }
    error = "click " + name + ": " + std::to_string(reachable.size()) + " controls match:";
    for (Selectable* s : reachable) error += "\n  " + UiProbe::PathOf(s->viewObject());
    return false;
}

bool PressKey(const std::string& name, Display& display, std::string& error) {
    std::string key = name;
    bool shift = false;
    // "Shift+Tab" becomes "Tab" with shift set; 6 is the length of the prefix. The error below
    // still quotes the name as it was written.
    if (key.rfind("Shift+", 0) == 0) shift = true, key = key.substr(6);
    // F11 acts on the display directly and never gets to the lookup by key name.
    if (key == "F11") {
        display.SetFullScreen(!display.fullScreen());
        return true;
    }
    if (!KeyboardNavigation::KeyDownByName(display.events(), key, shift)) {
        error = "key " + name + ": no key has that name";
        return false;
    }
    return true;
}

bool TypeText(const std::string& text, Display& display, std::string& error) {
    ViewObject* o = display.events().currentSelectedGameObject();
    auto* field = o ? o->GetComponent<InputField>() : nullptr;
    // Being selected is not enough: the field must also be in editing, or the command fails
    // instead of losing the text unnoticed.
    if (!field || !field->isFocused()) {
        error = "type: no text input is being edited (click it first)";
        return false;
    }
    display.events().TypeText(text);
    return true;
}

bool WriteTree(const std::string& path, std::string& error) {
    std::ofstream out(path);
    out << UiProbe::Tree().dump(2) << "\n";
    // A file that failed to open keeps the stream in its failed state through the writes, so this
    // one test covers that case too.
    if (!out) error = "tree " + path + ": the file cannot be written";
    return static_cast<bool>(out);
}

}  // namespace

bool ParseScript(const std::string& path, const std::string& text, Script& script, std::string& error) {
    script.path = path;
    // Cleared first so that a reused Script does not keep old commands. After a failure it holds
    // the commands before the bad line and must not be run.
    script.commands.clear();
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank lines and "#" lines are skipped, so the number matches the line in
        // the file.
        ++lineNumber;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t space = line.find_first_of(" \t");
        ScriptCommand c;
        c.line = lineNumber;
        // Without a space, the position is npos and substr takes the whole line as the verb.
        c.verb = line.substr(0, space);
        c.text = space == std::string::npos ? std::string() : Trim(line.substr(space));
        auto fail = [&](const std::string& why) {
            error = path + ":" + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        // Split only for the commands that take numbers; names, files and texts use c.text, which
        // keeps its inner spaces.
        std::vector<std::string> words = Words(c.text);
        if (c.verb == "frames") {
            if (words.size() != 1 || !Number(words[0], c.count) || c.count < 0)
                return fail("frames takes a whole number of frames");
        } else if (c.verb == "seconds") {
            // Written as a negated >= because from_chars accepts "nan": every comparison with it
            // is false, so a plain < 0 would let it through.
            if (words.size() != 1 || !Number(words[0], c.seconds) || !(c.seconds >= 0))
                return fail("seconds takes a number of seconds");
        } else if (c.verb == "click" || c.verb == "key" || c.verb == "shot" || c.verb == "tree") {
            // Quotes come off after the trim, so a quoted name keeps its outer spaces, and a pair
            // of quotes with nothing inside is refused as empty. "type" does not do this: its
            // quotes are typed.
            c.text = Unquote(c.text);
            if (c.text.empty())
                return fail(c.verb + " needs " + (c.verb == "click" ? "a name" : c.verb == "key" ? "a key" : "a file"));
        } else if (c.verb == "click-at") {
            if (words.size() != 2 || !Number(words[0], c.x) || !Number(words[1], c.y))
                return fail("click-at takes two numbers: X Y in canvas units");
        } else if (c.verb == "type") {
            if (c.text.empty()) return fail("type needs a text");
        } else if (c.verb == "quit") {
            if (!c.text.empty()) return fail("quit takes nothing");
        } else {
            return fail("unknown command '" + c.verb + "'");
        }
        script.commands.push_back(std::move(c));
    }
    return true;
}

bool LoadScript(const std::string& path, Script& script, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": the script cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseScript(path, text.str(), script, error);
}

bool RunScript(const Script& script, Engine& engine, Display& display, std::string& error) {
    for (const ScriptCommand& c : script.commands) {
        // A quit asked for during an earlier command, such as by closing the window, ends the run
        // as a success with the remaining commands left out.
        if (engine.quitRequested()) return true;
        std::string why;
        bool ok = true;
        if (c.verb == "frames") {
            for (long i = 0; i < c.count && !engine.quitRequested(); ++i) engine.Frame();
        } else if (c.verb == "seconds") {
            // At game time 2.0, "seconds 0.5" runs frames until the time reaches 2.5, about 30 of
            // them at 1/60 s each.
            const float end = Time::time() + static_cast<float>(c.seconds);
            // With the time scale at 0 the game time would not advance and the loop below would
            // not end. "seconds 0" needs no frame, so it passes even then.
            if (c.seconds > 0 && Time::timeScale() <= 0) {
                why = "seconds: game time is stopped (time scale 0)";
                ok = false;
            }
            while (ok && Time::time() < end && !engine.quitRequested()) engine.Frame();
        } else if (c.verb == "click") {
            ok = ClickControl(c.text, display, why);
        } else if (c.verb == "click-at") {
            display.events().Click({c.x, c.y});
        } else if (c.verb == "key") {
            ok = PressKey(c.text, display, why);
        } else if (c.verb == "type") {
            ok = TypeText(c.text, display, why);
        } else if (c.verb == "shot") {
            ok = display.SavePng(c.text);
            if (!ok) why = "shot " + c.text + ": the picture cannot be written";
        } else if (c.verb == "tree") {
            ok = WriteTree(c.text, why);
        } else if (c.verb == "quit") {
            return true;
        }
        if (!ok) {
            error = script.path + ":" + std::to_string(c.line) + ": " + why;
            return false;
        }
    }
    return true;
}
