/*
 * Turns SDL controller events into presses and releases of a small set of game controls. start()
 * brings the controller layer up, poll() drains SDL's queue into handle(), and an event that
 * concerns an open pad changes that pad's stored reading. update() then maps the whole reading
 * through controlsOf() and reports just the bits that differ from what the pad held before.
 * Readings and held bits are kept per pad, so two pads pushing the same control each report it.
 */
#include "platform/input/game_pads.h"

#include "platform/loader/sound_libraries.h"

#include <strings.h>

#include <array>
#include <cstdio>

namespace zekra::input {

// Button bits and the name table are indexed by SDL's numbering, so headers with another button
// count must stop the build.
static_assert(padButtonCount == SDL_CONTROLLER_BUTTON_MAX);

namespace {

// SDL's own names of its buttons, in its order: the settings and the
// controls dialog name buttons before any controller is looked for.
constexpr std::array<const char*, padButtonCount> buttonNames{
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "misc1",
    "paddle1",
    "paddle2",
    "paddle3",
    "paddle4",
    "touchpad",
};

bool holds(PadButtonSet buttons, int button)
{
    return (buttons & padButtonBit(button)) != 0;
}

}  // namespace

const char* padButtonName(int button)
{
    return button >= 0 && button < padButtonCount ? buttonNames[static_cast<std::size_t>(button)] : "";
}

int padButtonFromName(const char* name)
{
    // The null test sits in the loop condition, so a null name falls straight through to -1.
    for (int button = 0; name != nullptr && button < padButtonCount; ++button) {
        if (strcasecmp(name, buttonNames[static_cast<std::size_t>(button)]) == 0) {
            return button;
        }
    }
    return -1;
}

bool isDpadButton(int button)
{
    // Relies on SDL numbering the four directions in one run: up 11, down 12, left 13, right 14.
    return button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

unsigned controlsOf(const PadReading& r, const PadChoices& choices)
{
    const int dz = choices.deadZone;
    unsigned held = 0;
    // The comparisons are strict: with a dead zone of 8000, a stickY of -8000 holds nothing and
    // -8001 holds up. Opposite directions can both be held, when the d-pad and the stick disagree.
    if (holds(r.buttons, SDL_CONTROLLER_BUTTON_DPAD_UP) || r.stickY < -dz) {
        held |= padUp;
    }
    if (holds(r.buttons, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || r.stickY > dz) {
        held |= padDown;
    }
    if (holds(r.buttons, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || r.stickX < -dz) {
        held |= padLeft;
    }
    if (holds(r.buttons, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || r.stickX > dz) {
        held |= padRight;
    }
    // Taking the earlier sets out leaves a shared button one meaning: if button 4 is in both fire
    // and pause, pressing it sets padFire alone.
    const PadButtonSet pause = choices.pause & ~choices.fire;
    const PadButtonSet start = choices.start & ~choices.fire & ~choices.pause;
    if ((r.buttons & choices.fire) != 0) {
        held |= padFire;
    }
    if ((r.buttons & pause) != 0) {
        held |= padPause;
    }
    if ((r.buttons & start) != 0) {
        held |= padStart;
    }
    return held;
}

void GamePads::start()
{
    if (started_) {
        return;
    }
    // Set before the attempt, so a failed start is not tried again by a later call.
    started_ = true;
    // Without SDL there are no controllers; the sound has said why.
    const loader::SdlFunctions* sdl = loader::sdl();
    if (sdl == nullptr) {
        return;
    }
    // SDL must leave SIGINT and SIGTERM to the application.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ready_ = sdl->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) {
        std::fprintf(stderr, "zekra: no game controller support (%s)\n", sdl->SDL_GetError());
        return;
    }
    sdl_ = sdl;
}

GamePads::~GamePads()
{
    // Whoever shut SDL down whole (SDL_Quit) has closed the controllers too.
    if (!ready_ || sdl_->SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    // The controllers are closed while their subsystem is still up. No handler hears of releases
    // here.
    for (auto& [id, pad] : pads_) {
        sdl_->SDL_GameControllerClose(pad.controller);
    }
    sdl_->SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamePads::poll(const ChangeHandler& onChange)
{
    // ready_ must be tested first, since sdl_ stays null until start() has succeeded.
    if (!ready_ || sdl_->SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    sdl_->SDL_PumpEvents();
    // Only the joystick and controller events are taken from SDL's queue;
    // anything else there belongs to someone else. Events are handled one
    // by one, so a tap shorter than a poll still presses and releases.
    std::array<SDL_Event, 64> events;
    for (;;) {
        // Fetches up to 64 events a round until none is left or SDL reports an error: 100 waiting
        // events come as 64, then 36, and the next call returns 0 and ends the poll.
        const int n = sdl_->SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT,
                                           SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1);
        if (n <= 0) {
            return;
        }
        for (int i = 0; i < n; ++i) {
            handle(events[static_cast<std::size_t>(i)], onChange);
        }
    }
}

void GamePads::handle(const SDL_Event& e, const ChangeHandler& onChange)
{
    switch (e.type) {
    // In this event `which` is a device index; in the others it is the joystick instance id that
    // keys pads_.
    case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which, onChange); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        button(e.cbutton.which, e.cbutton.button, e.cbutton.state == SDL_PRESSED, onChange);
        break;
    case SDL_CONTROLLERAXISMOTION: axis(e.caxis.which, e.caxis.axis, e.caxis.value, onChange); break;
    default: break;  // raw joystick events: the controller events carry the same
    }
}

void GamePads::open(std::int32_t deviceIndex)
{
    SDL_GameController* controller = sdl_->SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    const SDL_JoystickID id = sdl_->SDL_JoystickInstanceID(sdl_->SDL_GameControllerGetJoystick(controller));
    if (pads_.contains(id)) {
        sdl_->SDL_GameControllerClose(controller);  // already open: SDL counts opens
    } else {
        pads_[id].controller = controller;
    }
}

void GamePads::close(std::int32_t id, const ChangeHandler& onChange)
{
    if (auto it = pads_.find(id); it != pads_.end()) {
        // The releases go out while the entry still exists, because release() works on the Pad
        // inside the map. Erasing comes last, as the entry holds the controller pointer to close.
        release(it->second, onChange);
        sdl_->SDL_GameControllerClose(it->second.controller);
        pads_.erase(it);
    }
}

void GamePads::button(std::int32_t id, int button, bool down, const ChangeHandler& onChange)
{
    const auto it = pads_.find(id);
    // Events of a pad that is not open, or of a button number without a bit, are dropped before
    // the button watch hears of them.
    if (it == pads_.end() || padButtonBit(button) == 0) {
        return;
    }
    if (down && buttonWatch_) {
        buttonWatch_(button);
    }
    PadReading& r = it->second.reading;
    r.buttons = down ? (r.buttons | padButtonBit(button)) : (r.buttons & ~padButtonBit(button));
    // Works from the whole reading, not from this one button: with A and B both set to fire,
    // letting go of A while B is down reports nothing, and the release comes with B.
    update(it->second, onChange);
}

void GamePads::axis(std::int32_t id, int axis, int value, const ChangeHandler& onChange)
{
    const auto it = pads_.find(id);
    if (it == pads_.end()) {
        return;
    }
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        it->second.reading.stickX = value;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        it->second.reading.stickY = value;
    } else {
        // Other axes, such as the triggers and the right stick, steer nothing.
        return;
    }
    update(it->second, onChange);
}

void GamePads::update(Pad& pad, const ChangeHandler& onChange)
{
    const unsigned now = controlsOf(pad.reading, choices_);
    // The exclusive or keeps the bits that differ. With held 17 (up, fire) and now 5 (up, left),
    // changed is 20: left is reported pressed, then fire released, in the order of padControlBits.
    const unsigned changed = now ^ pad.held;
    pad.held = now;
    for (const unsigned bit : padControlBits) {
        if ((changed & bit) != 0 && onChange) {
            onChange(static_cast<PadControl>(bit), (now & bit) != 0);
        }
    }
}

void GamePads::release(Pad& pad, const ChangeHandler& onChange)
{
    // An empty reading maps to no controls when the dead zone is zero or more, so update() reports
    // each held control as released.
    pad.reading = PadReading{};
    update(pad, onChange);
}

}  // namespace zekra::input
