#include "app/HostScript.h"

#include <algorithm>
#include <cmath>
#include <set>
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
// Typed and spoken texts: each typed character takes a few frames.
constexpr std::size_t MAX_TEXT = 1000;
// The candidate bar shows at most 100.
constexpr double MAX_CANDIDATE = 100;

std::string ScriptQuoted(const std::string& text) { return "'" + engine::Clip(text, 64) + "'"; }

double ParseNumber(const std::string& text, const std::string& what) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value)) {
        throw std::invalid_argument("bad " + what + " " + ScriptQuoted(text));
    }
    return value;
}

// Degrees, one turn either way.
double ParseAngle(const std::string& text, const std::string& what) {
    double value = ParseNumber(text, what);
    if (value < -360 || value > 360) throw std::invalid_argument("bad " + what + " " + ScriptQuoted(text) + " (-360 to 360)");
    return value;
}

void ExpectArgs(const std::vector<std::string>& words, std::size_t count) {
    if (words.size() - 1 != count) {
        throw std::invalid_argument("'" + words[0] + "' takes " + std::to_string(count) + " argument" +
                                    (count == 1 ? "" : "s"));
    }
}

// The text of "type TEXT" / "say TEXT": the rest of the line up to a comment, or, for a text that
// holds '#' or begins or ends with a space, everything between the first and the last '"' of the line.
std::string TextArgument(const std::string& rawLine, std::size_t verbEnd, const std::string& verb) {
    std::string rest = rawLine.substr(verbEnd);
    const std::size_t start = rest.find_first_not_of(" \t");
    std::string text;
    if (start != std::string::npos && rest[start] == '"') {
        const std::size_t end = rest.rfind('"');
        if (end == start) throw std::invalid_argument("'" + verb + "' text has no closing '\"'");
        text = rest.substr(start + 1, end - start - 1);
    } else if (start != std::string::npos) {
        text = rest.substr(start, rest.find('#') == std::string::npos ? std::string::npos : rest.find('#') - start);
        text.erase(text.find_last_not_of(" \t\r") + 1);
    }
    if (text.empty()) throw std::invalid_argument("'" + verb + "' takes a text");
    if (text.size() > MAX_TEXT) {
        throw std::invalid_argument("'" + verb + "' text is too long (at most " + std::to_string(MAX_TEXT) + " bytes)");
    }
    return text;
}

}  // namespace

std::optional<HostCommand> HostScript::ParseLine(const std::string& rawLine, int lineNumber) {
    {
        // Texts keep their spaces and may hold '#', so they are read from the raw line.
        std::istringstream first(rawLine);
        std::string verb;
        first >> verb;
        if (verb == "type" || verb == "say") {
            HostCommand command{};
            command.kind = verb == "type" ? CommandKind::Type : CommandKind::Say;
            command.line = lineNumber;
            const std::size_t verbEnd = rawLine.find(verb) + verb.size();
            command.text = TextArgument(rawLine, verbEnd, verb);
            return command;
        }
    }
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
            throw std::invalid_argument("bad number of seconds " + ScriptQuoted(parts[1]) + " (0 to 86400)");
        }
    } else if (verb == "frames") {
        ExpectArgs(parts, 1);
        command.kind = CommandKind::Frames;
        command.number = ParseNumber(parts[1], "frame count");
        if (command.number < 0 || command.number > MAX_FRAMES || command.number != std::floor(command.number)) {
            throw std::invalid_argument("bad frame count " + ScriptQuoted(parts[1]) + " (a whole number, 0 to 5184000)");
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
            throw std::invalid_argument("bad orientation " + ScriptQuoted(parts[1]) + " (portrait or landscape)");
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
        if (!state) throw std::invalid_argument("bad projection " + ScriptQuoted(parts[1] + " " + parts[2]));
        command.kind = CommandKind::Projection;
        command.eyeState = *state;
        if (parts.size() == 5) {
            command.width = ParseNumber(parts[3], "width");
            command.height = ParseNumber(parts[4], "height");
        }
    } else if (verb == "photos" || verb == "browser" || verb == "decks" || verb == "recommendations") {
        command.kind = verb == "photos"    ? CommandKind::Photos
                       : verb == "browser" ? CommandKind::Browser
                       : verb == "decks"   ? CommandKind::Decks
                                           : CommandKind::Recommendations;
        for (std::size_t i = 1; i < parts.size(); ++i) command.text += (i > 1 ? " " : "") + parts[i];
    } else if (verb == "choose") {
        ExpectArgs(parts, 1);
        command.kind = CommandKind::Choose;
        command.number = ParseNumber(parts[1], "candidate");
        if (command.number < 1 || command.number > MAX_CANDIDATE || command.number != std::floor(command.number)) {
            throw std::invalid_argument("bad candidate " + ScriptQuoted(parts[1]) + " (a whole number, 1 to 100)");
        }
    } else if (verb == "api") {
        // A client's name, then what that client takes ("api streams Youtube ID").
        if (parts.size() < 2) throw std::invalid_argument("'api' takes a client's name and its arguments");
        command.kind = CommandKind::Api;
        command.text = parts[1];
        command.args.assign(parts.begin() + 2, parts.end());
    } else if (verb == "vimbla") {
        // The photo-sharing service's post list: "vimbla" opens it, "vimbla next" and "vimbla prev"
        // turn its pages, "vimbla open N" clicks its N-th entry; in the 360 view "vimbla link N"
        // clicks its N-th link, "vimbla point N" rests the gaze on its N-th comment point and
        // "vimbla expand" clicks the open popup's expand button.
        command.kind = CommandKind::Vimbla;
        if (parts.size() == 1) {
            command.text = "list";
        } else if (parts.size() == 2 && (parts[1] == "next" || parts[1] == "prev" || parts[1] == "expand")) {
            command.text = parts[1];
        } else if (parts.size() == 3 && (parts[1] == "open" || parts[1] == "link" || parts[1] == "point")) {
            command.text = parts[1];
            command.number = ParseNumber(parts[2], "entry");
            if (command.number < 1 || command.number > 9 || command.number != std::floor(command.number)) {
                throw std::invalid_argument("bad entry " + ScriptQuoted(parts[2]) + " (1 to 9)");
            }
        } else {
            throw std::invalid_argument("'vimbla' takes nothing, next, prev, open N, link N, point N or expand");
        }
    } else if (verb == "room") {
        // "room join ROOM" subscribes to a room's events, "room leave" closes the stream; "room
        // videos [next]" and "room buddies [next]" show a chooser or turn its page.
        command.kind = CommandKind::Room;
        const bool chooser = parts.size() >= 2 && (parts[1] == "videos" || parts[1] == "buddies");
        if (parts.size() == 3 && parts[1] == "join") {
            command.text = "join";
            command.args = {parts[2]};
        } else if (parts.size() == 2 && parts[1] == "leave") {
            command.text = "leave";
        } else if (chooser && (parts.size() == 2 || (parts.size() == 3 && parts[2] == "next"))) {
            command.text = parts[1];
            if (parts.size() == 3) command.args = {parts[2]};
        } else {
            throw std::invalid_argument("'room' takes join ROOM, leave, videos [next] or buddies [next]");
        }
    } else if (verb == "advert") {
        // "advert" shows one advert card, "advert follow" clicks its call to action and
        // "advert close" its close button.
        command.kind = CommandKind::Advert;
        if (parts.size() == 1) {
            command.text = "show";
        } else if (parts.size() == 2 && (parts[1] == "follow" || parts[1] == "close")) {
            command.text = parts[1];
        } else {
            throw std::invalid_argument("'advert' takes nothing, follow or close");
        }
    } else if (verb == "rewards") {
        // "rewards open" and "rewards close" show and hide the rewards tab; "rewards next" and
        // "rewards prev" turn the vendor list's pages, "rewards vendor N" and "rewards card N" click
        // the N-th vendor or denomination shown, "rewards email ADDRESS" enters the address into the
        // e-mail form, "rewards send" clicks its send button and "rewards switch" the earn switch.
        command.kind = CommandKind::Rewards;
        static const std::vector<std::string> single = {"open", "close", "next", "prev", "send", "switch"};
        if (parts.size() == 2 && std::find(single.begin(), single.end(), parts[1]) != single.end()) {
            command.text = parts[1];
        } else if (parts.size() == 3 && parts[1] == "email") {
            command.text = "email";
            command.args = {parts[2]};
        } else if (parts.size() == 3 && (parts[1] == "vendor" || parts[1] == "card")) {
            command.text = parts[1];
            command.number = ParseNumber(parts[2], "tile");
            if (command.number < 1 || command.number > 9 || command.number != std::floor(command.number)) {
                throw std::invalid_argument("bad tile " + ScriptQuoted(parts[2]) + " (1 to 9)");
            }
        } else {
            throw std::invalid_argument(
                "'rewards' takes open, close, next, prev, vendor N, card N, email ADDRESS, send or switch");
        }
    } else if (verb == "profile") {
        // "profile tab N" clicks the N-th tab of the profile window, "profile circle N" the N-th user
        // of its circles, "profile follow" its follow or unfollow button, "profile logout" logout.
        command.kind = CommandKind::Profile;
        if (parts.size() == 2 && (parts[1] == "follow" || parts[1] == "logout")) {
            command.text = parts[1];
        } else if (parts.size() == 3 && (parts[1] == "tab" || parts[1] == "circle")) {
            command.text = parts[1];
            command.number = ParseNumber(parts[2], parts[1]);
            if (command.number < 1 || command.number > 9 || command.number != std::floor(command.number)) {
                throw std::invalid_argument("bad place " + ScriptQuoted(parts[2]) + " (1 to 9)");
            }
        } else {
            throw std::invalid_argument("'profile' takes tab N, circle N, follow or logout");
        }
    } else if (verb == "videos") {
        // "videos", "videos folder N", "videos file N", "videos back": the videos window, its tiles
        // and its Back button.
        command.kind = CommandKind::Videos;
        if (parts.size() == 2 && parts[1] == "back") {
            command.text = "back";
        } else if (parts.size() != 1) {
            ExpectArgs(parts, 2);
            if (parts[1] != "folder" && parts[1] != "file") {
                throw std::invalid_argument("bad videos tile " + ScriptQuoted(parts[1]) + " (folder or file)");
            }
            const double n = ParseNumber(parts[2], "tile number");
            if (n < 1 || n > 9 || n != static_cast<int>(n)) {
                throw std::invalid_argument("bad tile number " + ScriptQuoted(parts[2]) + " (1 to 9)");
            }
            command.text = parts[1] + " " + std::to_string(static_cast<int>(n));
        }
    } else if (verb == "panel") {
        // "panel pause|play|mode|quality|close", "panel seek F" (0 to 1), "panel flat|360|270|180|mono|
        // top-bottom|side-by-side": the player panel's controls and the mode and quality windows.
        command.kind = CommandKind::Panel;
        static const std::set<std::string> controls = {"pause", "play", "mode", "quality", "close", "flat", "360",
                                                       "270", "180", "mono", "top-bottom", "side-by-side"};
        if (parts.size() == 3 && parts[1] == "seek") {
            const double share = ParseNumber(parts[2], "share");
            if (share < 0 || share > 1) throw std::invalid_argument("bad share " + ScriptQuoted(parts[2]) + " (0 to 1)");
            command.text = "seek";
            command.number = share;
        } else if (parts.size() == 2 && controls.count(parts[1])) {
            command.text = parts[1];
        } else {
            throw std::invalid_argument("'panel' takes pause, play, mode, quality, close, seek F or a projection");
        }
    } else if (verb == "comments") {
        // "comments strip|open|add|next|prev": the panel's comments switch, the strip's buttons and
        // the comments window's pages.
        command.kind = CommandKind::Comments;
        static const std::set<std::string> actions = {"strip", "open", "add", "next", "prev"};
        if (parts.size() != 2 || !actions.count(parts[1])) {
            throw std::invalid_argument("'comments' takes strip, open, add, next or prev");
        }
        command.text = parts[1];
    } else if (verb == "apps") {
        // "apps", "apps add", "apps next", "apps prev", "apps back", "apps open N": the applications
        // windows, their Add button, their pages, their Back button and their N-th entry.
        command.kind = CommandKind::Apps;
        if (parts.size() == 2 && (parts[1] == "add" || parts[1] == "next" || parts[1] == "prev" || parts[1] == "back")) {
            command.text = parts[1];
        } else if (parts.size() == 3 && parts[1] == "open") {
            const double n = ParseNumber(parts[2], "entry");
            if (n < 1 || n > 8 || n != std::floor(n)) throw std::invalid_argument("bad entry " + ScriptQuoted(parts[2]) + " (1 to 8)");
            command.text = "open " + std::to_string(static_cast<int>(n));
        } else if (parts.size() != 1) {
            throw std::invalid_argument("'apps' takes nothing, add, next, prev, back or open N");
        }
    } else {
        throw std::invalid_argument("unknown command " + ScriptQuoted(verb));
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
