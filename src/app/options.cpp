/*
 * Turns the command line into an Options value through one table, which also yields the usage
 * text. ParseOptions looks each argument up in kOptions, takes the next argument as its value when
 * the row asks for one, and calls the row's function to check and store it. The first error ends
 * the parsing and stays in Options::error; fields set before it keep their values, so a caller
 * must look at the error first.
 */
#include "app/options.h"

#include <cctype>
#include <charconv>

namespace {

// One row per option. `value` names the option's argument (empty: a flag); `apply` stores it and
// returns an error text, empty when it is fine.
struct OptionRow {
    const char* name;
    // Must not be null: the parser and the usage text both read its first character to tell a flag
    // from an option with a value.
    const char* value;
    // Null keeps the row out of the usage text while the option still works. A line break starts a
    // further line, which UsageText indents.
    const char* help;
    std::string (*apply)(Options& o, const std::string& value);
};

// A flag that sets a field; an option whose value goes to a text field.
template <bool Options::*field>
std::string Flag(Options& o, const std::string&) {
    o.*field = true;
    return {};
}
template <std::string Options::*field>
std::string TextValue(Options& o, const std::string& v) {
    o.*field = v;
    return {};
}

std::string ParseFrames(Options& o, const std::string& v) {
    // from_chars stops at the first character that does not belong to the number, so p must reach
    // the end: "12x" and "1.5" leave it short and are refused.
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.frames);
    if (ec != std::errc() || p != v.data() + v.size() || o.frames < 1)
        return "--frames takes a whole number of frames, 1 or more, not '" + v + "'";
    return {};
}

std::string ParseScreenshot(Options& o, const std::string& v) {
    std::string lower;
    for (char c : v) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The ending is compared in lower case, so "a.PNG" passes, but the name is stored as typed. A
    // bare ".png" or "shots/.png" has nothing before the ending and is refused.
    if (!lower.ends_with(".png") || lower.size() <= 4 || lower.ends_with("/.png"))
        return "--screenshot writes a PNG picture: give a file name ending in .png, not '" + v + "'";
    o.screenshot = v;
    return {};
}

std::string ParseRenderer(Options& o, const std::string& v) {
    if (v != "auto" && v != "gpu" && v != "software") return "--renderer takes auto, gpu or software, not '" + v + "'";
    o.renderer = v;
    return {};
}

std::string ParseSize(Options& o, const std::string& v) {
    const auto x = v.find('x');
    const char* end = v.data() + v.size();
    if (x != std::string::npos) {
        // Both numbers are stored before the range test, so a refused 100x50 stays in the options
        // and only the returned error rejects it. "1280x720x2" fails because the second number
        // ends before the last x.
        auto [p, ec] = std::from_chars(v.data(), v.data() + x, o.width);
        auto [q, ec2] = std::from_chars(v.data() + x + 1, end, o.height);
        if (ec == std::errc() && ec2 == std::errc() && p == v.data() + x && q == end && o.width >= 160 &&
            o.height >= 90 && o.width <= 7680 && o.height <= 4320)
            return {};
    }
    return "--size takes WIDTHxHEIGHT in pixels, such as 1280x720, not '" + v + "'";
}

const OptionRow kOptions[] = {
    {"--frames", "N", "run N frames, then quit", ParseFrames},
    {"--data-dir", "DIR",
     "keep settings, downloads and the log in DIR\n"
     "(default: $QUIZROOM_DATA_DIR, else $XDG_DATA_HOME/quizroom)",
     TextValue<&Options::dataDir>},
    {"--server", "URL",
     "fetch new content from the content server at URL\n"
     "(default: $QUIZROOM_SERVER, else " QUIZROOM_SERVER_URL ")",
     TextValue<&Options::server>},
    {"--dev", "", "development build behaviour (diagnostic log, quality check)", Flag<&Options::dev>},
    {"--verbose", "", "print the diagnostic lines on the console", Flag<&Options::verbose>},
    {"--gallery", "", "open the widget gallery instead of the game", Flag<&Options::gallery>},
    {"--screenshot", "FILE", "write the last frame as PNG (with --frames N; default 1 frame)", ParseScreenshot},
    {"--script", "FILE",
     "drive the game by a script: frames, seconds, click, click-at, key, type,\n"
     "shot, tree, quit (headless without --frames); exit code 3 on a failed line",
     TextValue<&Options::script>},
    {"--events", "FILE", "write what happens in the game as JSON lines", TextValue<&Options::events>},
    {"--frame-stats", "FILE", "write each frame's CPU time (update, draw) as CSV", TextValue<&Options::frameStats>},
    // For tests only, so not in the help: starts a game of three players once home shows.
    {"--test-game", "MINUTES:GAMES", nullptr, TextValue<&Options::testGame>},
    {"--sound-test", "FILE", "play a sound file (WAV) through the audio device, then quit",
     TextValue<&Options::soundTest>},
    {"--size", "WxH", "the window's size, or the offscreen picture's when headless (1920x1080)", ParseSize},
    {"--fullscreen", "", "start in full screen (F11 toggles)", Flag<&Options::fullscreen>},
    {"--renderer", "KIND",
     "auto (the GPU when it is a real one, else software), gpu or software\n"
     "(a window's renderer; default auto)",
     ParseRenderer},
    {"--headless", "", "draw offscreen, without a window", Flag<&Options::headless>},
    {"--version", "", "print the version and the folders in use (assets, data), then quit", Flag<&Options::version>},
    {"--help", "", "show this text", Flag<&Options::help>},
};

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        // The conditional makes a new string, which this reference keeps alive for the whole turn.
        // Mapping -h here spares it a row in the table.
        const std::string& a = args[i] == "-h" ? std::string("--help") : args[i];
        const OptionRow* row = nullptr;
        for (const auto& s : kOptions)
            if (a == s.name) row = &s;
        if (!row) {
            o.error = "unknown option '" + args[i] + "' (see --help)";
        } else if (*row->value && i + 1 >= args.size()) {
            o.error = a + " needs a value";
        } else if (*row->value && args[i + 1].starts_with("--")) {
            // "--data-dir --frames 5" forgot the folder; the next option is not it.
            o.error = a + " needs a value, not the option '" + args[i + 1] + "'";
        } else {
            // The ++i steps over the value, so that the loop does not read it as an option. A
            // repeated option is applied again, so its last value wins.
            o.error = row->apply(o, *row->value ? args[++i] : std::string());
        }
    }
    return o;
}

std::string UsageText() {
    const size_t column = 22;  // where the help texts start
    std::string text = "Usage: quizroom [options]\n";
    for (const auto& s : kOptions) {
        if (!s.help) continue;  // a test entry point
        std::string head = std::string("  ") + s.name + (*s.value ? std::string(" ") + s.value : "");
        // This pads the head to the column but would also cut a longer one. The widest listed,
        // "--frame-stats FILE" with its indent, takes 20 of the 22 characters.
        head.resize(column, ' ');
        std::string help = s.help;
        // Each step of 23 passes the line break and the 22 spaces just inserted after it.
        for (size_t p = 0; (p = help.find('\n', p)) != std::string::npos; p += column + 1)
            help.insert(p + 1, column, ' ');
        text += head + help + "\n";
    }
    return text;
}
