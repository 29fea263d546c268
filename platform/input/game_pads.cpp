#include "platform/input/game_pads.h"

#include <SDL.h>

#include <array>
#include <cstdio>

namespace zekra::input {

static_assert(padButtonCount == SDL_CONTROLLER_BUTTON_MAX);

namespace {

bool holds(PadButtonSet buttons, int button)
{
    return (buttons & padButtonBit(button)) != 0;
}

}  // namespace

const char* padButtonName(int button)
{
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return name != nullptr ? name : "";
}

int padButtonFromName(const char* name)
{
    return SDL_GameControllerGetButtonFromString(name);
}

bool isDpadButton(int button)
{
    return button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

unsigned controlsOf(const PadReading& r, const PadChoices& choices)
{
    const int dz = choices.deadZone;
    unsigned held = 0;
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
    started_ = true;
    // SDL must leave SIGINT and SIGTERM to the application.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) {
        std::fprintf(stderr, "zekra: no game controller support (%s)\n", SDL_GetError());
    }
}

GamePads::~GamePads()
{
    // Whoever shut SDL down whole (SDL_Quit) has closed the controllers too.
    if (!ready_ || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamePads::poll(const ChangeHandler& onChange)
{
    if (!ready_ || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    SDL_PumpEvents();
    // Only the joystick and controller events are taken from SDL's queue;
    // anything else there belongs to someone else. Events are handled one
    // by one, so a tap shorter than a poll still presses and releases.
    std::array<SDL_Event, 64> events;
    for (;;) {
        const int n = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT, SDL_JOYAXISMOTION,
                                     SDL_FINGERDOWN - 1);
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
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.contains(id)) {
        SDL_GameControllerClose(controller);  // already open: SDL counts opens
    } else {
        pads_[id].controller = controller;
    }
}

void GamePads::close(std::int32_t id, const ChangeHandler& onChange)
{
    if (auto it = pads_.find(id); it != pads_.end()) {
        release(it->second, onChange);
        SDL_GameControllerClose(it->second.controller);
        pads_.erase(it);
    }
}

void GamePads::button(std::int32_t id, int button, bool down, const ChangeHandler& onChange)
{
    const auto it = pads_.find(id);
    if (it == pads_.end() || padButtonBit(button) == 0) {
        return;
    }
    if (down && buttonWatch_) {
        buttonWatch_(button);
    }
    PadReading& r = it->second.reading;
    r.buttons = down ? (r.buttons | padButtonBit(button)) : (r.buttons & ~padButtonBit(button));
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
        return;
    }
    update(it->second, onChange);
}

void GamePads::update(Pad& pad, const ChangeHandler& onChange)
{
    const unsigned now = controlsOf(pad.reading, choices_);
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
    pad.reading = PadReading{};
    update(pad, onChange);
}

}  // namespace zekra::input
