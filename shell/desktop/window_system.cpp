#include "shell/desktop/window_system.h"

#include <cstdlib>
#include <cstring>

namespace zekra {

namespace {

bool isSet(const char* value)
{
    return value != nullptr && *value != '\0';
}

}  // namespace

// Difference 36: XWayland is preferred on a Wayland desktop.
std::optional<std::string> preferredWindowSystem(const std::function<const char*(const char*)>& env)
{
    if (isSet(env("QT_QPA_PLATFORM"))) {
        return std::nullopt;
    }
    const bool wayland = isSet(env("WAYLAND_DISPLAY")) ||
                         (isSet(env("XDG_SESSION_TYPE")) && std::strcmp(env("XDG_SESSION_TYPE"), "wayland") == 0);
    if (!wayland) {
        return std::nullopt;  // an X11 desktop, or none: the toolkit's own choice
    }
    if (isSet(env("DISPLAY"))) {
        return "xcb";
    }
    return "wayland";
}

void choosePreferredWindowSystem()
{
    const auto platform = preferredWindowSystem([](const char* name) { return std::getenv(name); });
    if (platform) {
        setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    }
}

}  // namespace zekra
