#pragma once
// Work the toolkit would do on the main thread before the first frame,
// taken out of its way.

namespace zekra::toolkit {

// Makes the application's style (whichever the desktop or the command line
// chose) answer the menu bar's and tool bars' overflow arrows with icons
// that are read when first drawn. The menu bar asks for its arrow as it is
// made, and reading the arrow's picture had the image reader load every
// image plugin of the system, to ask each whether it reads the file.
void readOverflowArrowsWhenDrawn();

// Opens the session bus on a thread of its own. The accessibility bridge
// opens it as the first widget is given a text, and the main thread waits
// there for the connection (or for the failed attempt to launch a bus, where
// the desktop has none). Call once the application object stands for good.
void openSessionBusAhead();

}  // namespace zekra::toolkit
