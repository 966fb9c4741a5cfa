#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>
#include <vector>

namespace bench {

/// The toolkit's own cost, for comparison: the same maximized frame and the same 42 child windows
/// (panel, tray, forty pieces) with their captions, at the same places and sizes, with plain
/// backgrounds and no pictures, fonts or controls.
class Floor
{
public:
    /// Builds the windows, shows them and waits until the frame is exposed.
    Floor();
    ~Floor();

    /// The forty piece windows, in the order of the piece table.
    const std::vector<QMdiSubWindow *> &pieces() const { return m_pieces; }
    /// The panel window.
    QMdiSubWindow &panel() { return *m_panel; }

    /// Moves the forty pieces to their start places, as a new game does.
    void placePieces();

private:
    std::unique_ptr<QMainWindow> m_frame;
    QMdiArea *m_area = nullptr;
    QMdiSubWindow *m_panel = nullptr;
    std::vector<QMdiSubWindow *> m_pieces;
};

} // namespace bench
