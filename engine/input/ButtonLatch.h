// One button's state as the frame sees it. Main thread only.
//
// The host posts presses and releases as they happen between frames; Latch, once at the start of a
// frame, turns them into "held", "went down this frame" and "came up this frame", which then read
// the same for the whole frame. A press and release posted before the same frame give both down and
// up in that frame, so a quick tap is never lost.
#pragma once

#include <vector>

namespace engine {

class ButtonLatch {
public:
    void Post(bool down) { _posted.push_back(down); }

    void Latch() {
        _down = false;
        _up = false;
        for (bool down : _posted) {
            if (down && !_held) {
                _held = true;
                _down = true;
            } else if (!down && _held) {
                _held = false;
                _up = true;
            }
        }
        _posted.clear();
    }

    bool held() const { return _held; }
    bool down() const { return _down; }
    bool up() const { return _up; }

    void Reset() { *this = ButtonLatch(); }

private:
    std::vector<bool> _posted;
    bool _held = false;
    bool _down = false;
    bool _up = false;
};

}  // namespace engine
