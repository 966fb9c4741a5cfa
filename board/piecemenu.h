#pragma once

#include "boardview.h"

#include <QHash>
#include <QMenu>

#include <optional>

namespace board {

class MoveHistory;

/// What a player chose in a piece's menu.
struct MenuChoice
{
    enum class Kind
    {
        Square, // under "Mover a"
        Tray,
        Undo,
        Redo
    };
    Kind kind = Kind::Square;
    Square square;
};

/// A piece's own menu, in Spanish: "Mover Peón blanco de e2 a" (the piece and where it lies, so
/// that a screen reader, which speaks the entry and not the menu's name, says whose menu it is)
/// with a submenu for each file holding its squares, each with what stands on it (rank 10 at the
/// top, as on the board), "A la bandeja", "Deshacer" and "Rehacer" (greyed when there is nothing
/// to undo or redo; "A la bandeja" greyed for a piece already there). It moves nothing itself: it
/// returns what was chosen. The keypad's Enter chooses nothing: it is the screen reader's
/// where-am-I key.
///
/// One menu serves every piece for the frame's life, its entries made once and written anew for
/// each piece: a screen reader still asks after a menu and its entries once it is shut, and
/// finds them.
class PieceMenu : public QMenu
{
    Q_OBJECT
public:
    explicit PieceMenu(QWidget *parent);

    /// Writes the menu for a piece, on the tray or not, with the history's undo and redo and the
    /// squares as the view shows them.
    void prepare(const toolkit::ChildForm &piece, const MoveHistory &history,
                 const BoardView &view);

    /// Opened from the keys: its first entry is chosen once it shows, as the Down key would, so
    /// that the keyboard and a screen reader are in it at once.
    void chooseFirstOnShow() { m_chooseFirst = true; }

    /// Shows the menu at a point of the screen until the player chooses an entry or shuts it:
    /// the choice, if one was made.
    std::optional<MenuChoice> choose(QPoint at);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *add(QMenu &menu, const QString &text, MenuChoice choice);
    static void tellCurrentEntry(QMenu &menu);

    QHash<const QAction *, MenuChoice> m_choices;
    QAction *m_moveTo;
    QList<QAction *> m_squares; // rank 10 to 1 of file a, then of file b, …
    QAction *m_toTray;
    QAction *m_undo;
    QAction *m_redo;
    bool m_chooseFirst = false;
};

} // namespace board
