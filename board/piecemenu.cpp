#include "piecemenu.h"

#include "movehistory.h"

#include <QTimer>

#include <utility>

namespace board {

PieceMenu::PieceMenu(const MoveHistory &history, const BoardView &view, bool onTray,
                     QWidget *parent)
    : QMenu(parent)
{
    // Each entry has a key of its own, underlined: a letter, a file's letter, a rank's last digit
    // ("0" for 10), so that a square is three keys away.
    setObjectName(QStringLiteral("PieceMenu"));
    QMenu *moveTo = addMenu(QStringLiteral("&Mover a"));
    for (int file = 1; file <= Square::kFiles; ++file) {
        QMenu *squares = moveTo->addMenu(QStringLiteral("&") + QChar(u'a' + file - 1));
        for (int rank = Square::kRanks; rank >= 1; --rank) {
            const Square square{file, rank};
            // What stands there, as the cursor tells it: "e4: Peón blanco", "e5: vacía".
            QString text = view.describe(square);
            text.insert(square.name().size() - 1, u'&');
            connect(squares->addAction(text), &QAction::triggered, this,
                    [this, square] { Q_EMIT squareChosen(square); });
        }
    }
    QAction *toTray = addAction(QStringLiteral("A la &bandeja"));
    toTray->setEnabled(!onTray);
    connect(toTray, &QAction::triggered, this, &PieceMenu::trayChosen);
    addSeparator();
    QAction *undo = addAction(QStringLiteral("&Deshacer"));
    undo->setEnabled(history.canUndo());
    connect(undo, &QAction::triggered, this, &PieceMenu::undoChosen);
    QAction *redo = addAction(QStringLiteral("&Rehacer"));
    redo->setEnabled(history.canRedo());
    connect(redo, &QAction::triggered, this, &PieceMenu::redoChosen);
}

void PieceMenu::showEvent(QShowEvent *event)
{
    QMenu::showEvent(event);
    // Once it shows (a menu still opening takes no key), unless a key chose an entry first.
    if (std::exchange(m_chooseFirst, false))
        QTimer::singleShot(0, this, [this] {
            if (!activeAction())
                focusNextChild();
        });
}

} // namespace board
