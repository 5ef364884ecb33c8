#pragma once

class QRect;
class QWidget;

/// Places a fixed-size window in `available`, the free area of its screen, before it is
/// shown. A window that fits with its frame is centred. One that does not keeps its
/// contents at their size in a scroll area as large as the area allows, and its title bar
/// goes on the screen, so every control can still be reached and the window moved.
void fitOnScreen(QWidget& window, const QRect& available);
