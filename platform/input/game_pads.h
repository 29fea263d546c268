#pragma once
// Game controllers through SDL's game controller layer: controllers plugged
// in are opened, pulled ones closed, and each one's d-pad, left stick, face
// buttons and Start are read as a small set of held controls.

#include <cstdint>
#include <functional>
#include <map>

struct _SDL_GameController;

namespace zekra::input {

// The controls the game reads of a controller, as bits.
enum PadControl : unsigned {
    padUp = 1,
    padDown = 2,
    padLeft = 4,
    padRight = 8,
    padFire = 16,
    padStart = 32,
};
inline constexpr unsigned padControlBits[] = {padUp, padDown, padLeft, padRight, padFire, padStart};

// A stick must leave this band around its centre (of 32767 either way) to
// count as pushed, so a worn stick resting off centre moves nothing.
inline constexpr int stickDeadZone = 8000;

// A controller's buttons and left stick as last reported.
struct PadReading {
    bool dpadUp = false;
    bool dpadDown = false;
    bool dpadLeft = false;
    bool dpadRight = false;
    bool faceA = false;
    bool faceB = false;
    bool faceX = false;
    bool faceY = false;
    bool start = false;
    int stickX = 0;  // -32768 left .. 32767 right
    int stickY = 0;  // -32768 up .. 32767 down
};

// The controls a reading holds: the d-pad or the stick beyond its dead zone
// steers, any face button fires.
unsigned controlsOf(const PadReading& reading);

class GamePads {
public:
    // Told of every change of a controller's held controls, in the order the
    // controllers reported them.
    using ChangeHandler = std::function<void(PadControl control, bool held)>;

    // Brings up SDL's controller layer; controllers already plugged in are
    // reported by the first poll, as if plugged in then.
    GamePads();
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    bool ready() const { return ready_; }
    int openCount() const { return static_cast<int>(pads_.size()); }

    // Reads what the controllers reported since the last poll. A controller
    // pulled out releases every control it held.
    void poll(const ChangeHandler& onChange);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        PadReading reading;
        unsigned held = 0;
    };
    void update(Pad& pad, const ChangeHandler& onChange);
    void release(Pad& pad, const ChangeHandler& onChange);

    bool ready_ = false;
    std::map<std::int32_t, Pad> pads_;  // by SDL's joystick instance id
};

}  // namespace zekra::input
