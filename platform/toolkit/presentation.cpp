/*
 * Holds a list of registered sources and has each in turn, oldest first, show its drawing at once.
 */
#include "platform/toolkit/presentation.h"

#include <algorithm>
#include <vector>

namespace zekra::toolkit {

namespace {

std::vector<PresentationSource*>& sources()
{
    static std::vector<PresentationSource*> all;
    return all;
}

}  // namespace

void addPresentationSource(PresentationSource* source)
{
    sources().push_back(source);
}

void removePresentationSource(PresentationSource* source)
{
    std::erase(sources(), source);
}

void presentPending()
{
    // presentNow must not add or remove sources; that could invalidate this loop.
    for (PresentationSource* source : sources()) {
        source->presentNow();
    }
}

}  // namespace zekra::toolkit
