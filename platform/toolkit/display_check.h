#pragma once
// Starting the window toolkit without a display: instead of the toolkit's
// abort, one clear line on standard error and exit status 1.

namespace zekra::toolkit {

// Held while the application object is being constructed. Messages the
// toolkit prints meanwhile are kept back; if it gives up (no display to
// connect to), the process ends with one line naming the display and status
// 1. Once the object is built, the kept messages go out as usual.
class DisplayStartCheck {
public:
    DisplayStartCheck();
    ~DisplayStartCheck();
    DisplayStartCheck(const DisplayStartCheck&) = delete;
    DisplayStartCheck& operator=(const DisplayStartCheck&) = delete;
};

}  // namespace zekra::toolkit
