#pragma once
// One window of the run with its global reference: created on construction
// with the reference set, destroyed on destruction with the reference kept
// until the window is gone and then cleared.

#include <memory>

namespace zekra::toolkit {

template <class Window>
class OwnedWindow {
public:
    explicit OwnedWindow(Window*& reference) : reference_(reference), window_(std::make_unique<Window>())
    {
        reference_ = window_.get();
    }
    ~OwnedWindow()
    {
        window_.reset();
        reference_ = nullptr;
    }
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;

    Window& operator*() const { return *window_; }
    Window* operator->() const { return window_.get(); }

private:
    Window*& reference_;
    std::unique_ptr<Window> window_;
};

}  // namespace zekra::toolkit
