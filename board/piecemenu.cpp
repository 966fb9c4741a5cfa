#include "piecemenu.h"

#include "movehistory.h"

#include <QTimer>

#include <utility>

namespace board {

PieceMenu::PieceMenu(const MoveHistory &history, const BoardView &view, bool onTray,
                     QWidget *parent)
    : QMenu(parent)
{
    using Kind = MenuChoice::Kind;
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
            add(*squares, text, {Kind::Square, square});
        }
    }
    add(*this, QStringLiteral("A la &bandeja"), {Kind::Tray, {}})->setEnabled(!onTray);
    addSeparator();
    add(*this, QStringLiteral("&Deshacer"), {Kind::Undo, {}})->setEnabled(history.canUndo());
    add(*this, QStringLiteral("&Rehacer"), {Kind::Redo, {}})->setEnabled(history.canRedo());
}

QAction *PieceMenu::add(QMenu &menu, const QString &text, MenuChoice choice)
{
    QAction *action = menu.addAction(text);
    m_choices.insert(action, choice);
    return action;
}

std::optional<MenuChoice> PieceMenu::choose(QPoint at)
{
    const QAction *chosen = exec(at);
    if (const auto found = m_choices.constFind(chosen); found != m_choices.cend())
        return *found;
    return std::nullopt;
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
