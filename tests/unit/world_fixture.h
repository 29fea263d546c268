#pragma once
// A fresh world for each test, with helpers that put objects into the table
// and force given draws from the generator.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "platform/runtime/random.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {

// An object printed field by field in a test's message.
inline void PrintTo(const GameObject& o, std::ostream* os)
{
    *os << "{kind " << o.kind << ", x " << o.x << ", y " << o.y << ", sheet " << sheetName(o.image) << ", phase "
        << static_cast<long double>(o.phase) << ", phaseStep " << static_cast<long double>(o.phaseStep) << ", dx "
        << o.dx << ", dy " << o.dy << ", timer " << int{o.timer} << ", hp " << int{o.hp} << ", hit " << o.hit
        << ", remove " << o.remove << "}";
}

}  // namespace zekra

namespace zekra::test {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = GameSettings{};
        keys = 0;
        resetWorldWithSeed(0, 1);
        placePlayerShip();
        titleMode = false;
    }
};

// Appends and returns the slot it went into.
inline std::int32_t add(const GameObject& o)
{
    EXPECT_TRUE(appendObject(o));
    return objCount - 1;
}

inline GameObject& slot(std::int32_t i)
{
    return objects[static_cast<std::size_t>(i)];
}

// A Teki2 with `hp` hit points that neither falls nor sways (its phase at
// pi, where the sine is ~0), and under it a shot that strikes it in the next
// frame. Returns the Teki2's slot.
inline std::int32_t addStruckTeki2(std::uint8_t hp)
{
    GameObject e = makeObject(Teki2, 100, 100, SheetId::teki2);
    e.hp = hp;
    e.dy = 0;
    e.phaseStep = 0.0L;
    e.phase = 3.14159265358979323846L;
    const std::int32_t at = add(e);
    add(makeObject(Tama, 100, 126, SheetId::tama));
    return at;
}

// The generator's next integer draw of n from a given state, worked out
// from its definition: state := state * 134775813 + 1, result = the high 32
// bits of state * n.
inline std::int32_t drawFrom(std::uint32_t& state, std::int32_t n)
{
    state = state * 134775813u + 1u;
    return static_cast<std::int32_t>((std::uint64_t{state} * static_cast<std::uint32_t>(n)) >> 32);
}

inline long double realFrom(std::uint32_t& state)
{
    state = state * 134775813u + 1u;
    return static_cast<long double>(state) / 4294967296.0L;
}

// A state whose next draw of n gives r.
inline std::uint32_t seedGiving(std::int32_t n, std::int32_t r)
{
    for (std::uint32_t s = 0;; ++s) {
        std::uint32_t state = s;
        if (drawFrom(state, n) == r) {
            return s;
        }
    }
}

// Fills the table with harmless objects (far from the ship, of a kind that
// nothing moves or tests) up to `count` live slots.
inline void fillTo(std::int32_t count)
{
    while (objCount < count) {
        appendObject(makeObject(99, 100, 100, SheetId::power));
    }
}

}  // namespace zekra::test
