// The desktop host's input script: one command a line, '#' starts a comment (a quoted type/say text
// may hold one). Parsed line by line so that standard input can feed it. Main thread only.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "media/player/EyeState.h"

namespace corvalin::host {

enum class CommandKind { Wait, Frames, Look, Tap, Back, Recenter, Quit, Projection, Api, Orientation, Companion, Type, Say, Choose,
                         Vimbla, Videos, Photos, Room, Apps, Advert, Browser, Rewards, Panel, Comments,
                         Profile, Decks, Recommendations };

struct HostCommand {
    CommandKind kind;
    double number = 0;  // seconds for wait, count for frames, yaw for look, 1 for portrait (orientation),
                        // the candidate's place (from 1) for choose, the entry (1 to 9) for vimbla open, link, point,
                        // the tile's place (from 1) for rewards vendor and card, the tab's or user's
                        // place (from 1) for profile tab and circle
    double second = 0;  // pitch for look
    std::string text;   // the client's name for api; what is typed or said for type and say; the
                        // action for vimbla (list, next, prev, open, link, point, expand); the tile
                        // ("folder 2") for videos; the arguments of photos, apps, browser, decks and
                        // recommendations; join, leave, videos or buddies for room; the action for advert
                        // (show, follow, close) and for rewards (open, close, next, prev, vendor, card, email,
                        // send, switch) and for profile (tab, follow, circle, logout); the control for panel
                        // ("pause", "seek 0.75", "360", ...); the action for comments (strip, open, add, next,
                        // prev)
    std::vector<std::string> args;  // the client's arguments for api; the room's id for room join, "next"
                                    // for room videos and buddies; the address for rewards email
    int line = 0;
    // projection: the projection and the picture size (0 x 0 when not given).
    EyeState eyeState;
    double width = 0;
    double height = 0;
};

struct ScriptError {
    int line;
    std::string message;
};

class HostScript {
public:
    explicit HostScript(std::istream& input) : _input(input) {}

    // The next command, or nothing at the end. A bad line sets error() and ends the script.
    std::optional<HostCommand> Next();
    const std::optional<ScriptError>& error() const { return _error; }

    // Parses one line (without its comment); nothing for an empty line. Throws std::invalid_argument
    // with the message to report.
    static std::optional<HostCommand> ParseLine(const std::string& line, int lineNumber);

private:
    std::istream& _input;
    int _lineNumber = 0;
    std::optional<ScriptError> _error;
};

}  // namespace corvalin::host
