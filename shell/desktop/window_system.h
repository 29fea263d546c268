#pragma once
// Which window system the toolkit talks to. On a Wayland desktop the game
// prefers the desktop's X server (XWayland) when there is one: only there
// can the window stand where it was designed to, and keep its own fixed
// frame without a maximise button; a Wayland compositor places windows
// itself. Without an X server it runs on Wayland natively.

#include <functional>
#include <optional>
#include <string>

namespace zekra {

// The toolkit platform to ask for ("xcb" or "wayland"), or nothing to leave
// the choice to the toolkit. `env` reads an environment variable (nullptr
// when unset). A platform the user named in QT_QPA_PLATFORM is always kept.
std::optional<std::string> preferredWindowSystem(const std::function<const char*(const char*)>& env);

// Sets QT_QPA_PLATFORM to the preferred window system; call before the
// application object is made.
void choosePreferredWindowSystem();

}  // namespace zekra
