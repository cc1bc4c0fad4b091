#pragma once
// Forms are placed in twips, drawn for one font. Where the application's font is wider a
// caption would be cut off, so a window is fitted to its text as it shows: every caption
// that does not show whole is widened, the controls to its right move along as one column,
// and what holds it grows. A form too big for a small screen goes on a scrolling page.

class QWidget;

namespace kv::platform {

// The pixels a label, check box, option button or push button lacks to show its caption
// whole, in its own font; 0 when it shows whole, and for any other widget.
int CaptionShortfall(const QWidget* w);

// Widens every caption of the window that does not show whole (those a layout places are
// the layout's), making room as above, then sizes a window built on a scrolling page to
// the page, within the screen it is on. Safe to run again: a fitted window stays as it is.
void FitToText(QWidget* window);

// A scroll area filling the window, holding the page (widthTwips by heightTwips) the
// window's controls go on; the page is returned. The window shows as much of the page
// as the screen it is on has room for (FitToText).
QWidget* ScrollingPage(QWidget* window, int widthTwips, int heightTwips);

}  // namespace kv::platform
