#include "piecemenu.h"

#include "movehistory.h"

namespace board {

PieceMenu::PieceMenu(const MoveHistory &history, bool onTray, QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("PieceMenu"));
    QMenu *moveTo = addMenu(QStringLiteral("Mover a"));
    for (int file = 1; file <= Square::kFiles; ++file) {
        QMenu *squares = moveTo->addMenu(QString(QChar(u'a' + file - 1)));
        for (int rank = Square::kRanks; rank >= 1; --rank) {
            const Square square{file, rank};
            connect(squares->addAction(square.name()), &QAction::triggered, this,
                    [this, square] { Q_EMIT squareChosen(square); });
        }
    }
    QAction *toTray = addAction(QStringLiteral("A la bandeja"));
    toTray->setEnabled(!onTray);
    connect(toTray, &QAction::triggered, this, &PieceMenu::trayChosen);
    addSeparator();
    QAction *undo = addAction(QStringLiteral("Deshacer"));
    undo->setEnabled(history.canUndo());
    connect(undo, &QAction::triggered, this, &PieceMenu::undoChosen);
    QAction *redo = addAction(QStringLiteral("Rehacer"));
    redo->setEnabled(history.canRedo());
    connect(redo, &QAction::triggered, this, &PieceMenu::redoChosen);
}

} // namespace board
