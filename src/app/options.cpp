#include "app/options.h"

#include <charconv>

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                o.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) break;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.frames);
            if (ec != std::errc() || p != v.data() + v.size() || o.frames < 0) {
                o.error = "--frames takes a whole number of frames, not '" + v + "'";
                break;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
        } else if (a == "--dev") {
            o.dev = true;
        } else {
            o.error = "unknown option '" + a + "' (see --help)";
            break;
        }
    }
    return o;
}

std::string UsageText() {
    return "Usage: quizroom [options]\n"
           "  --frames N        run N frames, then quit\n"
           "  --data-dir DIR    keep settings, downloads and the log in DIR\n"
           "                    (default: $QUIZROOM_DATA_DIR, else $XDG_DATA_HOME/quizroom)\n"
           "  --dev             development build behaviour (diagnostic log, quality check)\n"
           "  --help            show this text\n";
}
