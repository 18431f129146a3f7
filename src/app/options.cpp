#include "app/options.h"

#include <charconv>

namespace {

// One row per option. `value` names the option's argument (empty: a flag); `apply` stores it and
// returns an error text, empty when it is fine.
struct OptionSpec {
    const char* name;
    const char* value;
    const char* help;
    std::string (*apply)(Options& o, const std::string& value);
};

std::string ParseFrames(Options& o, const std::string& v) {
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.frames);
    if (ec != std::errc() || p != v.data() + v.size() || o.frames < 0)
        return "--frames takes a whole number of frames, not '" + v + "'";
    return {};
}

const OptionSpec kOptions[] = {
    {"--frames", "N", "run N frames, then quit", ParseFrames},
    {"--data-dir", "DIR",
     "keep settings, downloads and the log in DIR\n"
     "(default: $QUIZROOM_DATA_DIR, else $XDG_DATA_HOME/quizroom)",
     [](Options& o, const std::string& v) {
         o.dataDir = v;
         return std::string();
     }},
    {"--dev", "", "development build behaviour (diagnostic log, quality check)",
     [](Options& o, const std::string&) {
         o.dev = true;
         return std::string();
     }},
    {"--gallery", "", "open the widget gallery instead of the game",
     [](Options& o, const std::string&) {
         o.gallery = true;
         return std::string();
     }},
    {"--screenshot", "FILE", "write the last frame as PNG (with --frames N; default 1 frame)",
     [](Options& o, const std::string& v) {
         o.screenshot = v;
         return std::string();
     }},
    {"--fullscreen", "", "start in full screen (F11 toggles)",
     [](Options& o, const std::string&) {
         o.fullscreen = true;
         return std::string();
     }},
    {"--headless", "", "draw offscreen, without a window",
     [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
     }},
    {"--help", "", "show this text",
     [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
     }},
};

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i] == "-h" ? std::string("--help") : args[i];
        const OptionSpec* spec = nullptr;
        for (const auto& s : kOptions)
            if (a == s.name) spec = &s;
        if (!spec) {
            o.error = "unknown option '" + args[i] + "' (see --help)";
        } else if (*spec->value && i + 1 >= args.size()) {
            o.error = a + " needs a value";
        } else {
            o.error = spec->apply(o, *spec->value ? args[++i] : std::string());
        }
    }
    return o;
}

std::string UsageText() {
    const size_t column = 22;  // where the help texts start
    std::string text = "Usage: quizroom [options]\n";
    for (const auto& s : kOptions) {
        std::string head = std::string("  ") + s.name + (*s.value ? std::string(" ") + s.value : "");
        head.resize(column, ' ');
        std::string help = s.help;
        for (size_t p = 0; (p = help.find('\n', p)) != std::string::npos; p += column + 1)
            help.insert(p + 1, column, ' ');
        text += head + help + "\n";
    }
    return text;
}
