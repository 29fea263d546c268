// The window system the game asks for: on a Wayland desktop its X server
// when there is one, else Wayland itself; a choice the user made is kept.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shell/desktop/window_system.h"

namespace zekra {
namespace {

TEST(WindowSystem, PrefersTheDesktopsXServerOnWayland)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {"X11 desktop", {{"DISPLAY", ":0"}}, std::nullopt},
        {"no desktop", {}, std::nullopt},
        {"Wayland with XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}}, "xcb"},
        {"Wayland session, XWayland", {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":1"}}, "xcb"},
        {"Wayland without XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, "wayland"},
        {"Wayland, empty DISPLAY", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ""}}, "wayland"},
        {"X11 session type", {{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, std::nullopt},
        {"user's platform kept",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", "wayland"}}, std::nullopt},
        {"empty platform ignored",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", ""}}, "xcb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto env = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(preferredWindowSystem(env), c.want);
    }
}

}  // namespace
}  // namespace zekra
