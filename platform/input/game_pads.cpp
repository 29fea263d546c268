#include "platform/input/game_pads.h"

#include <SDL.h>

#include <array>
#include <cstdio>

namespace zekra::input {

unsigned controlsOf(const PadReading& r)
{
    unsigned held = 0;
    if (r.dpadUp || r.stickY < -stickDeadZone) {
        held |= padUp;
    }
    if (r.dpadDown || r.stickY > stickDeadZone) {
        held |= padDown;
    }
    if (r.dpadLeft || r.stickX < -stickDeadZone) {
        held |= padLeft;
    }
    if (r.dpadRight || r.stickX > stickDeadZone) {
        held |= padRight;
    }
    if (r.faceA || r.faceB || r.faceX || r.faceY) {
        held |= padFire;
    }
    if (r.start) {
        held |= padStart;
    }
    return held;
}

namespace {

// Where a button's state is kept in a reading, or nothing for the buttons
// the game does not use.
bool* buttonIn(PadReading& r, std::uint8_t button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return &r.dpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return &r.dpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return &r.dpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return &r.dpadRight;
    case SDL_CONTROLLER_BUTTON_A:
        return &r.faceA;
    case SDL_CONTROLLER_BUTTON_B:
        return &r.faceB;
    case SDL_CONTROLLER_BUTTON_X:
        return &r.faceX;
    case SDL_CONTROLLER_BUTTON_Y:
        return &r.faceY;
    case SDL_CONTROLLER_BUTTON_START:
        return &r.start;
    default:
        return nullptr;
    }
}

}  // namespace

GamePads::GamePads()
{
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
            const SDL_Event& e = events[static_cast<std::size_t>(i)];
            switch (e.type) {
            case SDL_CONTROLLERDEVICEADDED: {
                SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
                if (controller == nullptr) {
                    break;
                }
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                if (pads_.contains(id)) {
                    SDL_GameControllerClose(controller);  // already open: SDL counts opens
                } else {
                    pads_[id].controller = controller;
                }
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                    release(it->second, onChange);
                    SDL_GameControllerClose(it->second.controller);
                    pads_.erase(it);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (auto it = pads_.find(e.cbutton.which); it != pads_.end()) {
                    if (bool* state = buttonIn(it->second.reading, e.cbutton.button)) {
                        *state = e.cbutton.state == SDL_PRESSED;
                        update(it->second, onChange);
                    }
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (auto it = pads_.find(e.caxis.which); it != pads_.end()) {
                    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                        it->second.reading.stickX = e.caxis.value;
                    } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                        it->second.reading.stickY = e.caxis.value;
                    } else {
                        break;
                    }
                    update(it->second, onChange);
                }
                break;
            default:
                break;  // raw joystick events: the controller events carry the same
            }
        }
    }
}

void GamePads::update(Pad& pad, const ChangeHandler& onChange)
{
    const unsigned now = controlsOf(pad.reading);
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
