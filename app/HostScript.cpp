#include "app/HostScript.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "app/ProjectionDemo.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin::host {
namespace {

// A script runs at most a day of simulated time per command: enough for any scene, and a loop the
// host can finish (a count beyond `long`, or 1e12 frames, would hang it or overflow).
constexpr double MAX_SECONDS = 86400;
constexpr double MAX_FRAMES = MAX_SECONDS * 60;

std::string Quoted(const std::string& text) { return "'" + engine::Clip(text, 64) + "'"; }

double ParseNumber(const std::string& text, const std::string& what) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value)) {
        throw std::invalid_argument("bad " + what + " " + Quoted(text));
    }
    return value;
}

// Degrees, one turn either way.
double ParseAngle(const std::string& text, const std::string& what) {
    double value = ParseNumber(text, what);
    if (value < -360 || value > 360) throw std::invalid_argument("bad " + what + " " + Quoted(text) + " (-360 to 360)");
    return value;
}

void ExpectArgs(const std::vector<std::string>& words, std::size_t count) {
    if (words.size() - 1 != count) {
        throw std::invalid_argument("'" + words[0] + "' takes " + std::to_string(count) + " argument" +
                                    (count == 1 ? "" : "s"));
    }
}

}  // namespace

std::optional<HostCommand> HostScript::ParseLine(const std::string& rawLine, int lineNumber) {
    std::string line = rawLine.substr(0, rawLine.find('#'));
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string w; words >> w;) parts.push_back(w);
    if (parts.empty()) return std::nullopt;

    HostCommand command{};
    command.kind = CommandKind::Wait;
    command.line = lineNumber;
    const std::string& verb = parts[0];
    if (verb == "wait") {
        ExpectArgs(parts, 1);
        command.kind = CommandKind::Wait;
        command.number = ParseNumber(parts[1], "number of seconds");
        if (command.number < 0 || command.number > MAX_SECONDS) {
            throw std::invalid_argument("bad number of seconds " + Quoted(parts[1]) + " (0 to 86400)");
        }
    } else if (verb == "frames") {
        ExpectArgs(parts, 1);
        command.kind = CommandKind::Frames;
        command.number = ParseNumber(parts[1], "frame count");
        if (command.number < 0 || command.number > MAX_FRAMES || command.number != std::floor(command.number)) {
            throw std::invalid_argument("bad frame count " + Quoted(parts[1]) + " (a whole number, 0 to 5184000)");
        }
    } else if (verb == "look") {
        ExpectArgs(parts, 2);
        command.kind = CommandKind::Look;
        command.number = ParseAngle(parts[1], "yaw");
        command.second = ParseAngle(parts[2], "pitch");
    } else if (verb == "tap" || verb == "back" || verb == "recenter" || verb == "quit") {
        ExpectArgs(parts, 0);
        command.kind = verb == "tap"        ? CommandKind::Tap
                       : verb == "back"     ? CommandKind::Back
                       : verb == "recenter" ? CommandKind::Recenter
                                            : CommandKind::Quit;
    } else if (verb == "orientation") {
        // How the phone is held: upright (out of the viewer) or on its side (in it).
        ExpectArgs(parts, 1);
        if (parts[1] != "portrait" && parts[1] != "landscape") {
            throw std::invalid_argument("bad orientation " + Quoted(parts[1]) + " (portrait or landscape)");
        }
        command.kind = CommandKind::Orientation;
        command.number = parts[1] == "portrait" ? 1 : 0;
    } else if (verb == "companion") {
        // The home launcher's companion-app entry, chosen.
        ExpectArgs(parts, 0);
        command.kind = CommandKind::Companion;
    } else if (verb == "projection") {
        if (parts.size() != 3 && parts.size() != 5) throw std::invalid_argument("'projection' takes 2 or 4 arguments");
        std::optional<EyeState> state = ParseProjection(parts[1], parts[2]);
        if (!state) throw std::invalid_argument("bad projection " + Quoted(parts[1] + " " + parts[2]));
        command.kind = CommandKind::Projection;
        command.eyeState = *state;
        if (parts.size() == 5) {
            command.width = ParseNumber(parts[3], "width");
            command.height = ParseNumber(parts[4], "height");
        }
    } else if (verb == "api") {
        // A client's name, then for some clients their arguments (the words after the name).
        if (parts.size() < 2) ExpectArgs(parts, 1);
        command.kind = CommandKind::Api;
        command.text = parts[1];
        for (std::size_t i = 2; i < parts.size(); ++i) command.text += " " + parts[i];
    } else {
        throw std::invalid_argument("unknown command " + Quoted(verb));
    }
    return command;
}

std::optional<HostCommand> HostScript::Next() {
    if (_error) return std::nullopt;
    std::string line;
    while (std::getline(_input, line)) {
        ++_lineNumber;
        try {
            if (auto command = ParseLine(line, _lineNumber)) return command;
        } catch (const std::invalid_argument& e) {
            _error = ScriptError{_lineNumber, e.what()};
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace corvalin::host
