#pragma once

#include <QSize>
#include <vector>

// Every window a user reaches from the main window, as the configurator must
// show it: the button that opens it, its client size, caption, title bar and
// the controls that must be visible. A new window is one more row.
namespace cfq::test {

enum class Frame
{
    // Fixed size, a title bar with the close box only.
    FixedCloseBoxOnly,
    // The user may change the size.
    Resizable,
    // The user may change the height; the width stays.
    HeightOnly,
};

struct WindowRow
{
    const char* name;
    // The main window's button that opens it; nullptr for the main window.
    const char* button;
    // The window's objectName; nullptr for the ESI file's save dialog, which
    // goes through the injectable file dialog.
    const char* window;
    QSize client;
    // The caption: a text index, or a fixed caption when the index is -1
    // (nullptr: the main window's Window_Title).
    int captionText;
    const char* fixedCaption;
    Frame frame;
    // The button that closes it without storing anything.
    const char* cancel;
    std::vector<const char*> controls;
};

const std::vector<WindowRow>& windowTable();

} // namespace cfq::test
