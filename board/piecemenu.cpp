#include "piecemenu.h"

#include "movehistory.h"
#include "sentences.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <utility>

namespace board {

PieceMenu::PieceMenu(QWidget *parent) : QMenu(parent)
{
    using Kind = MenuChoice::Kind;
    // Each entry has a key of its own, underlined: a letter, a file's letter, a rank's last digit
    // ("0" for 10), so that a square is three keys away.
    setObjectName(QStringLiteral("PieceMenu"));
    installEventFilter(this);
    QMenu *moveTo = addMenu(QString());
    m_moveTo = moveTo->menuAction();
    moveTo->installEventFilter(this);
    for (int file = 1; file <= Square::kFiles; ++file) {
        QMenu *squares = moveTo->addMenu(QStringLiteral("&") + QChar(u'a' + file - 1));
        squares->installEventFilter(this);
        for (int rank = Square::kRanks; rank >= 1; --rank)
            m_squares.append(add(*squares, QString(), {Kind::Square, Square{file, rank}}));
    }
    m_toTray = add(*this, QStringLiteral("A la &bandeja"), {Kind::Tray, {}});
    addSeparator();
    m_undo = add(*this, QStringLiteral("&Deshacer"), {Kind::Undo, {}});
    m_redo = add(*this, QStringLiteral("&Rehacer"), {Kind::Redo, {}});
}

void PieceMenu::prepare(const toolkit::ChildForm &piece, const MoveHistory &history,
                        const BoardView &view)
{
    setAccessibleName(say::pieceMenu(piece, view.placeOf(piece)));
    m_moveTo->setText(QStringLiteral("&") + say::moveEntry(piece, view.placeOf(piece)));
    for (QAction *entry : std::as_const(m_squares)) {
        // What stands there, as the cursor tells it: "e4: Peón blanco", "e5: vacía".
        const Square square = m_choices.value(entry).square;
        QString text = view.describe(square);
        text.insert(square.name().size() - 1, u'&');
        entry->setText(text);
    }
    m_toTray->setEnabled(!view.isOnTray(piece));
    m_undo->setEnabled(history.canUndo());
    m_redo->setEnabled(history.canRedo());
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

bool PieceMenu::eventFilter(QObject *watched, QEvent *event)
{
    // The keypad's Enter is Orca's where-am-I key, which Orca passes on: in the menu or any of
    // its submenus it chooses nothing.
    if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        return key.key() == Qt::Key_Enter && key.modifiers().testFlag(Qt::KeypadModifier);
    }
    // A submenu shut by Left or Escape leaves the keyboard on the entry that opened it, which Qt
    // does not tell again, since it never stopped being that menu's current entry: a screen
    // reader would say nothing. Once the menus are done with the key (a choice shuts them all).
    if (event->type() == QEvent::Hide && watched != this) {
        if (auto *parent = qobject_cast<QMenu *>(static_cast<QMenu *>(watched)->parentWidget()))
            QTimer::singleShot(0, parent, [parent] { tellCurrentEntry(*parent); });
    }
    return false;
}

void PieceMenu::tellCurrentEntry(QMenu &menu)
{
    QAction *current = menu.activeAction();
    if (!current || QApplication::activePopupWidget() != &menu)
        return;
    QAccessibleEvent event(&menu, QAccessible::Focus);
    event.setChild(int(menu.actions().indexOf(current)));
    QAccessible::updateAccessibility(&event);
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
