#pragma once
// The counters that close every play frame, in their order: invulnerability,
// shot clock, frame number, spawn level.

namespace zekra {

void advanceFrameCounters();

}  // namespace zekra
