#pragma once
// Shared pieces of the widget tests: a temporary game folder as the current
// directory, and a tick counter driven by hand.

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>

#include "platform/kernel/tick_counter.h"

namespace zekra::testing {

// Makes a fresh temporary directory the current one for the test's life.
class TemporaryGameFolder {
public:
    TemporaryGameFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~TemporaryGameFolder() { QDir::setCurrent(previous_); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// A tick counter that moves on by `step` milliseconds at every reading, so
// waits end after a known number of readings.
class FakeTicks {
public:
    explicit FakeTicks(std::uint32_t start, std::uint32_t step)
    {
        now() = start;
        stepSize() = step;
        setTickSource([] {
            const std::uint32_t t = now();
            now() += stepSize();
            return t;
        });
    }
    ~FakeTicks() { setTickSource(nullptr); }

    static std::uint32_t& now()
    {
        static std::uint32_t value = 0;
        return value;
    }
    static std::uint32_t& stepSize()
    {
        static std::uint32_t value = 1;
        return value;
    }
};

}  // namespace zekra::testing
