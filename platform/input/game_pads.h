#pragma once
// Game controllers through SDL's game controller layer: controllers plugged
// in are opened, pulled ones closed, and each one's d-pad, left stick and
// buttons are read as a small set of held controls. Which buttons fire,
// pause and press the shown button is the player's choice.

#include <cstdint>
#include <functional>
#include <map>

struct _SDL_GameController;
union SDL_Event;

namespace zekra::loader {
struct SdlFunctions;
}

namespace zekra::input {

// The controls the game reads of a controller, as bits.
enum PadControl : unsigned {
    padUp = 1,
    padDown = 2,
    padLeft = 4,
    padRight = 8,
    padFire = 16,
    padStart = 32,  // presses the shown button (Start! or Retry)
    padPause = 64,
};
inline constexpr unsigned padControlBits[] = {padUp, padDown, padLeft, padRight, padFire, padStart, padPause};

// A stick must leave this band around its centre (of 32767 either way) to
// count as pushed, so a worn stick resting off centre moves nothing.
inline constexpr int stickDeadZone = 8000;
inline constexpr int largestDeadZone = 32000;  // past it the stick would never steer

// A set of the controller layer's buttons, one bit per SDL button number.
using PadButtonSet = std::uint32_t;
inline constexpr int padButtonCount = 21;  // SDL_CONTROLLER_BUTTON_MAX of SDL 2.0.14 on

constexpr PadButtonSet padButtonBit(int button)
{
    return button >= 0 && button < padButtonCount ? PadButtonSet{1} << button : 0;
}

// SDL's name of a button ("a", "start", "back"), and the button of a name
// (or -1, any case), known without loading SDL.
const char* padButtonName(int button);
int padButtonFromName(const char* name);
// The d-pad steers and is no button to choose.
bool isDpadButton(int button);

// What the player's buttons do, and the stick's dead zone. A button in two
// sets acts as the first of fire, pause, shown button.
struct PadChoices {
    PadButtonSet fire = padButtonBit(0) | padButtonBit(1) | padButtonBit(2) | padButtonBit(3);  // A B X Y
    PadButtonSet pause = padButtonBit(4);                                                       // Back
    PadButtonSet start = padButtonBit(6);                                                       // Start
    int deadZone = stickDeadZone;

    bool operator==(const PadChoices&) const = default;
};

// A controller's buttons and left stick as last reported.
struct PadReading {
    PadButtonSet buttons = 0;
    int stickX = 0;  // -32768 left .. 32767 right
    int stickY = 0;  // -32768 up .. 32767 down
};

// The controls a reading holds: the d-pad or the stick beyond its dead zone
// steers, the chosen buttons fire, pause and press the shown button.
unsigned controlsOf(const PadReading& reading, const PadChoices& choices);

class GamePads {
public:
    // Told of every change of a controller's held controls, in the order the
    // controllers reported them.
    using ChangeHandler = std::function<void(PadControl control, bool held)>;

    // Nothing reads the controllers until start().
    GamePads() = default;
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Brings up SDL's controller layer, once; controllers already plugged
    // in are reported by the first poll, as if plugged in then.
    void start();
    // Started and brought up.
    bool ready() const { return ready_; }
    int openCount() const { return static_cast<int>(pads_.size()); }

    // Reads what the controllers reported since the last poll. A controller
    // pulled out releases every control it held.
    void poll(const ChangeHandler& onChange);

    // Takes effect at the next change a controller reports.
    void setChoices(const PadChoices& choices) { choices_ = choices; }
    const PadChoices& choices() const { return choices_; }
    // Told of every button pressed, before its control (the controls
    // dialog learns a button so).
    void setButtonWatch(std::function<void(int button)> watch) { buttonWatch_ = std::move(watch); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        PadReading reading;
        unsigned held = 0;
    };
    void handle(const SDL_Event& event, const ChangeHandler& onChange);
    void open(std::int32_t deviceIndex);
    void close(std::int32_t id, const ChangeHandler& onChange);
    void button(std::int32_t id, int button, bool down, const ChangeHandler& onChange);
    void axis(std::int32_t id, int axis, int value, const ChangeHandler& onChange);
    void update(Pad& pad, const ChangeHandler& onChange);
    void release(Pad& pad, const ChangeHandler& onChange);

    bool started_ = false;
    bool ready_ = false;
    const loader::SdlFunctions* sdl_ = nullptr;  // set when ready
    PadChoices choices_;
    std::function<void(int)> buttonWatch_;
    std::map<std::int32_t, Pad> pads_;  // by SDL's joystick instance id
};

}  // namespace zekra::input
