#pragma once
// A virtual game controller through SDL, with every button and axis of the
// controller layer, for the tests and measurements that press its buttons.

#include <SDL.h>

namespace zekra::testing {

// Attaches a controller named `name`; returns its device index, or a
// negative number with SDL_GetError() saying why.
inline int attachVirtualController(const char* name)
{
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

}  // namespace zekra::testing
