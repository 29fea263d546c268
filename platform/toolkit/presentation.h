#pragma once
// Pictures drawn outside the window system's paint cycle reach the screen
// at the display's pace, at most once per refresh. Before the loop may sit
// idle (a wait, a modal display) everything drawn is shown at once, so the
// last picture never waits behind the pace.

namespace zekra::toolkit {

class PresentationSource {
public:
    // Shows at once whatever was drawn and not yet shown.
    virtual void presentNow() = 0;

protected:
    ~PresentationSource() = default;
};

void addPresentationSource(PresentationSource* source);
void removePresentationSource(PresentationSource* source);

// Every source shows what it has drawn.
void presentPending();

}  // namespace zekra::toolkit
