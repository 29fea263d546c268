#pragma once
// The millisecond tick counter driven by hand for the life of the object:
// every reading returns the time and then moves it on by the step, so a
// wait ends after a known number of readings. A hook may watch each
// reading (what had been drawn by then, say).

#include <cstdint>
#include <functional>

#include "platform/kernel/tick_counter.h"

namespace zekra::testing {

class FakeClock {
public:
    explicit FakeClock(std::uint32_t start = 0, std::uint32_t step = 0)
    {
        state() = State{start, step, {}};
        setTickSource(&read);
    }
    ~FakeClock()
    {
        setTickSource(nullptr);
        state() = State{};
    }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    // The time the next reading returns.
    static std::uint32_t now() { return state().now; }
    static void setNow(std::uint32_t now) { state().now = now; }
    static void setStep(std::uint32_t step) { state().step = step; }
    static void onRead(std::function<void()> hook) { state().onRead = std::move(hook); }

private:
    struct State {
        std::uint32_t now = 0;
        std::uint32_t step = 0;
        std::function<void()> onRead;
    };
    static State& state()
    {
        static State s;
        return s;
    }
    static std::uint32_t read()
    {
        State& s = state();
        if (s.onRead) {
            s.onRead();
        }
        const std::uint32_t t = s.now;
        s.now += s.step;
        return t;
    }
};

}  // namespace zekra::testing
