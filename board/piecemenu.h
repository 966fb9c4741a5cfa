#pragma once

#include "boardview.h"

#include <QMenu>

namespace board {

class MoveHistory;

/// A piece's own menu, in Spanish: "Mover a" with a submenu for each file holding its squares,
/// each with what stands on it (rank 10 at the top, as on the board), "A la bandeja", "Deshacer"
/// and "Rehacer" (greyed when there is nothing to undo or redo; "A la bandeja" greyed for a piece
/// already there). It moves nothing itself: it says what was chosen.
class PieceMenu : public QMenu
{
    Q_OBJECT
public:
    /// The menu of a piece, on the tray or not, with the history's undo and redo and the squares
    /// as the view shows them.
    PieceMenu(const MoveHistory &history, const BoardView &view, bool onTray, QWidget *parent);

    /// Opened from the keys: its first entry is chosen once it shows, as the Down key would, so
    /// that the keyboard and a screen reader are in it at once.
    void chooseFirstOnShow() { m_chooseFirst = true; }

protected:
    void showEvent(QShowEvent *event) override;

Q_SIGNALS:
    /// A square was chosen under "Mover a".
    void squareChosen(board::Square square);
    /// "A la bandeja" was chosen.
    void trayChosen();
    /// "Deshacer" was chosen.
    void undoChosen();
    /// "Rehacer" was chosen.
    void redoChosen();

private:
    bool m_chooseFirst = false;
};

} // namespace board
